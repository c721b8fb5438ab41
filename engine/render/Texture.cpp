/*
 * Holds RGBA8 images in memory, moves them to and from image files, and describes sprites as
 * rectangles of them. File bytes take one path: the signature must match the expected format, the
 * header's size must be within the cap, and only then does stb_image decode them and the rows get
 * flipped. A sprite import gets its texture through the resource store, then lays optional JSON
 * settings over whole-image defaults. An image that cannot be decoded gives null, while missing or
 * malformed settings still give a sprite.
 */
#include "engine/render/Texture.h"

#include "engine/base/FileLimits.h"
#include "engine/base/Log.h"
#include "engine/core/JsonText.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace engine {

// Sides below 1 become 1, so there is at least one pixel to read: (0, 5) gives 1x5 and 20 zero
// bytes, transparent black. The buffer size uses the clamped members, which relies on m_width and
// m_height being declared before m_pixels.
Texture2D::Texture2D(int width, int height)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

// Coordinates outside the image read the nearest edge pixel. In a 4 wide texture, (1, 2) starts at
// byte (2 * 4 + 1) * 4 = 36.
Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, m_width - 1);
  y = std::clamp(y, 0, m_height - 1);
  const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  return color::ToColor(Color32{p[0], p[1], p[2], p[3]});
}

// Unlike GetPixel, a position outside the image is ignored, not clamped. The version stays as it
// is, so call Apply() after a batch of writes to have the renderer upload them.
void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  Color32 c32 = color::ToColor32(c);
  std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
  p[0] = c32.r;
  p[1] = c32.g;
  p[2] = c32.b;
  p[3] = c32.a;
}

namespace {
// PNG rows run top to bottom, ours bottom to top.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* src, int w, int h) {
  // The source must hold w * h * 4 bytes. With 3 rows, row 0 lands in row 2 and row 1 stays;
  // flipping twice restores the input, so decoding and encoding share this.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<std::size_t>(h - 1 - y) * row], src + y * row, row);
  return out;
}

// Width and height from the header, before anything is decoded: null, or why there are none.
using SizeReader = const char* (*)(const std::vector<std::uint8_t>& bytes, long long& w, long long& h);

// Read here rather than by stb_image, whose own limit would report an oversized PNG as an
// unknown image type.
const char* PngSize(const std::vector<std::uint8_t>& bytes, long long& w, long long& h) {
  // A PNG has an 8-byte signature, a 4-byte chunk length and the chunk type at byte 12, then width
  // at 16 and height at 20, so 24 bytes cover all that is read here.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "no IHDR header";
  // Big-endian: bytes 00 00 01 00 give 256. The result is a long long so that a set top bit yields
  // a huge positive side, which the cap rejects, and not a negative one.
  auto be32 = [&](std::size_t at) {
    return static_cast<long long>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
  };
  w = be32(16);
  h = be32(20);
  return nullptr;
}

const char* StbSize(const std::vector<std::uint8_t>& bytes, long long& w, long long& h) {
  int x = 0, y = 0, n = 0;
  // The cast to int relies on Decode having refused anything above INT_MAX bytes first.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &x, &y, &n))
    return stbi_failure_reason() ? stbi_failure_reason() : "no image header";
  w = x;
  h = y;
  return nullptr;
}

// stb_image reads many formats, whatever the file is named; we decode only the one the name
// promises, recognised by its signature.
struct ImageFormat {
  const char* name;
  std::string_view signature;
  SizeReader size;
};
constexpr ImageFormat kPng{"a PNG", std::string_view("\x89PNG\r\n\x1A\n", 8), &PngSize};
constexpr ImageFormat kJpeg{"a JPEG", std::string_view("\xFF\xD8\xFF", 3), &StbSize};

const ImageFormat& FormatOf(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Every other extension counts as PNG, so a file of another type fails the signature check in
  // Decode.
  return ext == ".jpg" || ext == ".jpeg" ? kJpeg : kPng;
}

std::shared_ptr<Texture2D> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                  const ImageFormat& format) {
  auto fail = [&](const std::string& why) {
    log::Error("cannot decode image " + name + ": " + why);
    return nullptr;
  };
  // The view is cut to the bytes there are, so an empty or truncated file simply compares unequal.
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                              std::min(bytes.size(), format.signature.size()));
  if (head != format.signature) return fail(std::string("not ") + format.name + " file");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("the file is too large");
  long long w = 0, h = 0;
  // The size is judged from the header because decoding allocates memory for every pixel; checking
  // afterwards would be too late.
  if (const char* why = format.size(bytes, w, h)) return fail(why);
  if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide)
    return fail(std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " + std::to_string(kMaxImageSide) +
                " per side)");
  int x = 0, y = 0, n = 0;
  // The final 4 asks for RGBA whatever the file stores, which FlipRows and the texture's layout
  // depend on; n only receives the file's own channel count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &x, &y, &n, 4);
  if (!data) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unknown");
  auto tex = std::make_shared<Texture2D>(x, y);
  tex->mutablePixels() = FlipRows(data, x, y);
  // stb_image owns this buffer's allocation, so it is released with its own function once FlipRows
  // has copied it.
  stbi_image_free(data);
  return tex;
}
}  // namespace

bool Texture2D::EncodeToPNG(const std::filesystem::path& file) const {
  auto rows = FlipRows(m_pixels.data(), m_width, m_height);
  std::error_code ec;
  // The error code keeps this from throwing; a directory that could not be made shows up as the
  // write failing below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(file.string().c_str(), m_width, m_height, 4, rows.data(), m_width * 4)) {
    log::Error("cannot write PNG " + file.string());
    return false;
  }
  return true;
}

std::shared_ptr<Texture2D> Texture2D::DecodePNG(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  return Decode(bytes, name, kPng);
}

const std::vector<std::string>& Texture2D::Extensions() {
  static const std::vector<std::string> ext{".png", ".jpg", ".jpeg"};
  return ext;
}

std::shared_ptr<Texture2D> Texture2D::Import(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::Error("cannot read image " + file.string());
    return nullptr;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto tex = Decode(bytes, file.string(), FormatOf(file));
  if (tex) tex->SetPath(path);
  return tex;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  // Built once on first use and shared by all callers, so a change to its pixels or modes would
  // show everywhere it is drawn.
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetPixel(0, 0, color::White);
    // One texel looks the same filtered or not, and unfiltered it costs a software rasteriser less.
    t->filterMode = FilterMode::Point;
    return t;
  }();
  return white;
}

// ---- Sprite --------------------------------------------------------------------------------

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  // A rect without a positive width and height, such as the default, means the whole texture,
  // which must then not be null. Its size is read before the pointer is moved away below.
  if (rect.width <= 0 || rect.height <= 0)
    rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  return s;
}

// For a 256 pixel wide texture, a rect with x 64 and width 128 runs from 0.25 here to 0.75 in
// uvMax. Without a texture the pair covers 0 to 1.
Vector2 Sprite::uvMin() const {
  return texture ? Vector2(rect.x / texture->width(), rect.y / texture->height()) : Vector2(0.0f);
}
Vector2 Sprite::uvMax() const {
  return texture ? Vector2((rect.x + rect.width) / texture->width(), (rect.y + rect.height) / texture->height())
                 : Vector2(1.0f);
}

const std::vector<std::string>& Sprite::Extensions() { return Texture2D::Extensions(); }

std::shared_ptr<Sprite> Sprite::Import(const std::filesystem::path& file, const std::string& path) {
  // The texture comes through the store so sprites and raw images of one file share it; the
  // store finds the same file, and a file that does not decode has been reported there.
  auto tex = resources::Load<Texture2D>(path);
  if (!tex) return nullptr;
  // From here on every return hands back this sprite, with whatever settings were applied so far.
  auto s = Create(tex);
  s->SetPath(path);
  std::filesystem::path meta = file;
  // Only the last extension is replaced: hero.png looks for hero.sprite.json.
  meta.replace_extension(".sprite.json");
  auto inside = resources::Store().Inside(meta);  // a sidecar linked out of the store is not read
  if (!inside || !files::WithinLimit(*inside, "the sprite settings of " + path)) return s;
  std::ifstream in(*inside);
  if (!in) return s;
  nlohmann::json j = ParseJson(std::string(std::istreambuf_iterator<char>(in), {}), "sprite settings " + meta.string());
  // True only for an array of exactly n numbers. A setting that fails this is skipped and keeps
  // its default, without affecting the others.
  auto nums = [&](const char* key, std::size_t n) {
    return j.contains(key) && j[key].is_array() && j[key].size() == n &&
           std::all_of(j[key].begin(), j[key].end(), [](const nlohmann::json& e) { return e.is_number(); });
  };
  if (j.is_discarded()) return s;  // the parser said why
  if (!j.is_object()) {
    log::Error("sprite settings " + meta.string() + " are not a JSON object; using the whole image");
    return s;
  }
  if (nums("rect", 4)) s->rect = Rect(j["rect"][0], j["rect"][1], j["rect"][2], j["rect"][3]);
  if (nums("pivot", 2)) s->pivot = Vector2(j["pivot"][0], j["pivot"][1]);
  if (nums("border", 4)) s->border = Vector4(j["border"][0], j["border"][1], j["border"][2], j["border"][3]);
  if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number()) s->pixelsPerUnit = j["pixelsPerUnit"];
  return s;
}

}  // namespace engine
