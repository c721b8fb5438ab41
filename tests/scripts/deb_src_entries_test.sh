#!/usr/bin/env bash
# The deb-src entries derived from both apt source formats: the expected stanzas, and apt itself
# reading them as source indexes of exactly the Debian suites (other vendors and disabled entries
# left out). Reads only the fixture files: no network, no change to the machine's apt state.
set -euo pipefail
tool="$(cd "$(dirname "$0")/../.." && pwd)/scripts/deb-src-entries"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/sources.list" <<'LIST'
# the main archive, with options
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://deb.debian.org/debian bookworm main contrib # trailing note
deb http://security.debian.org/debian-security bookworm-security main
deb-src http://deb.debian.org/debian bookworm main
# deb http://deb.debian.org/debian bookworm-backports main
deb https://packages.example.com/apt cloud-sdk-bookworm main
LIST

cat >"$tmp/debian.sources" <<'SOURCES'
Types: deb
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates stable-foreign
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# switched off: not to be copied
Types: deb
URIs: http://off.example.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb deb-src
URIs: http://keyed.example.org/debian
Suites: bookworm-backports
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZZZZZZYJKwYBBAHaRw8BAQdA
 -----END PGP PUBLIC KEY BLOCK-----

Types: deb
URIs: https://deb.example.com/node_20.x
Suites: nodistro
Components: main
SOURCES

checks=0
failures=0
check() {
  checks=$((checks + 1))
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    diff <(echo "$3") <(echo "$2") || true
    failures=$((failures + 1))
  fi
}

mkdir -p "$tmp/parts" "$tmp/lists/partial"
bash "$tool" bookworm "$tmp/sources.list" "$tmp/debian.sources" >"$tmp/parts/derived.sources"

check "stanzas" "$(cat "$tmp/parts/derived.sources")" "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://security.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main non-free-firmware
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://keyed.example.org/debian
Suites: bookworm-backports
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mDMEZZZZZZYJKwYBBAHaRw8BAQdA
 -----END PGP PUBLIC KEY BLOCK-----"

indexes=$(apt-get -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$tmp/parts" \
  -o Dir::State::Lists="$tmp/lists" indextargets --no-release-info | sed -n 's/^Description: //p' | sort)
check "apt reads them as source indexes" "$indexes" "http://deb.debian.org/debian bookworm/contrib Sources
http://deb.debian.org/debian bookworm/main Sources
http://keyed.example.org/debian bookworm-backports/main Sources
http://mirror.example.org/debian bookworm-updates/main Sources
http://mirror.example.org/debian bookworm-updates/non-free-firmware Sources
http://mirror.example.org/debian bookworm/main Sources
http://mirror.example.org/debian bookworm/non-free-firmware Sources
http://security.debian.org/debian-security bookworm-security/main Sources"

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
