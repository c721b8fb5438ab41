"""Serves a folder over HTTP with the MIME types a WebAssembly page needs (application/wasm lets
the browser compile while it downloads) and no caching, so a reload picks up a new build."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: tests start and stop it many times


def main():
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        print(f"serve-web: http://{host}:{server.server_address[1]}/ serves {folder}", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
