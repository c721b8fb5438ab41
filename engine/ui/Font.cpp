/*
 * Loads scalable font faces through FreeType and packs rendered glyphs into texture atlases, one
 * set of pages per pixel size. Lookup decides once per character which face supplies it, trying
 * the font's own face and then the shared fallback. GetGlyph builds on that answer: it sets the
 * face's size, renders, converts the bitmap with ToCoverage and lets Place copy it into a page.
 * Failures are cached like successes, so a bad character costs one log line and is not tried again
 * at that size.
 */
#include "engine/ui/Font.h"

#include "engine/base/Log.h"
#include "engine/ui/GlyphCoverage.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Faces with CJK coverage that Debian font packages install; the first one present is used.
constexpr const char* kFallbackFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into the neighbour glyph

// Owns the FreeType library. A null handle means initialisation failed, and Face::Open checks for
// it before using the library.
struct Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) {
      handle = nullptr;
      log::Error("FreeType could not be initialised; no text will be drawn");
    }
  }
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
};

// Faces keep the library alive, so cached fonts may outlive any static at exit.
std::shared_ptr<Library> SharedLibrary() {
  static const auto library = std::make_shared<Library>();
  return library;
}

// A FreeType face with what it depends on. The destructor body runs before the members are
// destroyed, so the face is released while its bytes and library still exist.
struct Face {
  std::shared_ptr<Library> library;
  std::vector<unsigned char> bytes;  // FreeType reads the face from here for its whole life
  FT_Face face = nullptr;
  // The size last set on the face, 0 for none. It is kept here rather than in the font because
  // fonts share the fallback face.
  int pixelSize = 0;

  ~Face() {
    if (face) FT_Done_Face(face);
  }

  // Null with the reason in `error`.
  static std::unique_ptr<Face> Open(const std::filesystem::path& file, std::string& error) {
    auto f = std::make_unique<Face>();
    f->library = SharedLibrary();
    if (!f->library->handle) {
      error = "FreeType is not available";
      return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      error = "cannot read the file";
      return nullptr;
    }
    f->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // FreeType does not copy the buffer, so bytes must not be changed or resized after this. Index
    // 0 picks the first face of a collection file.
    if (FT_New_Memory_Face(f->library->handle, f->bytes.data(), static_cast<FT_Long>(f->bytes.size()), 0, &f->face) !=
        0) {
      f->face = nullptr;
      error = "not a font FreeType can read";
      return nullptr;
    }
    // Metrics are divided by units_per_EM, so bitmap-only fonts and a zero em are refused here.
    if (!FT_IS_SCALABLE(f->face) || f->face->units_per_EM == 0) {
      error = "not a scalable font";
      return nullptr;
    }
    // Lookup passes Unicode code points to FT_Get_Char_Index, which reads whichever charmap is
    // selected.
    FT_Select_Charmap(f->face, FT_ENCODING_UNICODE);
    return f;
  }

  float em() const { return static_cast<float>(face->units_per_EM); }
};

// Runs on the first character a primary face lacks, then keeps its result for the life of the
// process. A file that exists but fails to open is passed over for the next path. The list holds
// at most one face and may be empty.
const std::vector<std::unique_ptr<Face>>& FallbackFaces() {
  static const std::vector<std::unique_ptr<Face>> faces = [] {
    std::vector<std::unique_ptr<Face>> out;
    for (const char* path : kFallbackFiles) {
      std::error_code ec;
      if (!std::filesystem::exists(path, ec)) continue;
      std::string error;
      if (auto f = Face::Open(path, error)) {
        out.push_back(std::move(f));
        break;
      }
    }
    return out;
  }();
  return faces;
}

}  // namespace

struct Font::Impl {
  std::unique_ptr<Face> primary;
  std::string name;

  // Which face draws a character and under which glyph index. The pointer refers to the primary
  // face or the static fallback, neither of which this table owns.
  struct CharInfo {
    Face* face = nullptr;  // null: no face has it
    FT_UInt index = 0;
    float advance = 0.0f;
  };
  std::unordered_map<char32_t, CharInfo> chars;

  // Glyphs fill the last page in rows from the bottom up. x and y mark where the next glyph goes,
  // and rowHeight is the tallest glyph in the current row. Earlier pages receive no more glyphs.
  struct Atlas {
    std::vector<std::shared_ptr<Texture2D>> pages;
    int x = 0, y = 0, rowHeight = 0;
    std::unordered_map<char32_t, Glyph> glyphs;  // node-based: pointers handed out stay valid
  };
  std::map<int, Atlas> atlases;

  const CharInfo& Lookup(char32_t c) {
    auto it = chars.find(c);
    if (it != chars.end()) return it->second;
    CharInfo info;
    auto tryFace = [&](Face* f) {
      FT_UInt index = FT_Get_Char_Index(f->face, c);
      // Index 0 is the font's missing-glyph box, so it counts as not having the character.
      if (index == 0) return false;
      info.face = f;
      info.index = index;
      // Without scaling the advance comes in design units: 1024 in a face of 2048 units per em
      // gives 0.5, whatever pixel size is set on the face.
      if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        info.advance = static_cast<float>(f->face->glyph->advance.x) / f->em();
      return true;
    };
    if (!tryFace(primary.get())) {
      bool found = false;
      for (const auto& f : FallbackFaces())
        if ((found = tryFace(f.get()))) break;
      // Once per character: the table entry below stops the message from repeating every frame.
      if (!found)
        log::Error(fmt::format("font '{}' has no glyph for U+{:04X}; it is skipped", name, static_cast<unsigned>(c)));
    }
    return chars.emplace(c, info).first->second;
  }

  // Copies a rendered glyph into the atlas and fills in where it went.
  void Place(Atlas& atlas, const GlyphCoverage& coverage, Glyph& g) {
    const int w = coverage.width, h = coverage.rows;
    // On a 512 page with x at 500, a glyph 20 wide would need 521, so it starts a new row above
    // the tallest glyph of this one.
    if (!atlas.pages.empty() && atlas.x + w + kPadding > atlas.pages.back()->width()) {
      atlas.x = kPadding;
      atlas.y += atlas.rowHeight + kPadding;
      atlas.rowHeight = 0;
    }
    // Even a fresh row may be too narrow for a glyph wider than the page.
    if (atlas.pages.empty() || atlas.y + h + kPadding > atlas.pages.back()->height() ||
        atlas.x + w + kPadding > atlas.pages.back()->width()) {
      // Doubles until the longer side and padding on both edges fit: a glyph 600 high needs 602,
      // so its page is 1024 square.
      int size = kAtlasPageSize;
      while (size < std::max(w, h) + 2 * kPadding) size *= 2;
      auto page = std::make_shared<Texture2D>(size, size);
      auto& px = page->mutablePixels();
      // With white everywhere, filtering between a glyph's edge and empty texels changes only
      // alpha and does not darken the colour.
      for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;  // white, clear
      atlas.pages.push_back(std::move(page));
      atlas.x = atlas.y = kPadding;
      atlas.rowHeight = 0;
    }
    Texture2D& page = *atlas.pages.back();
    auto& px = page.mutablePixels();
    for (int row = 0; row < h; ++row) {  // coverage rows run top down, the texture's bottom up
      const std::uint8_t* src = &coverage.alpha[static_cast<std::size_t>(row) * w];
      // With atlas.y at 1 and a height of 10, the top coverage row lands on texture row 10 and the
      // last one on row 1.
      const int ty = atlas.y + h - 1 - row;
      // Pixels are four bytes each, and only the fourth, alpha, is written.
      std::uint8_t* dst = &px[(static_cast<std::size_t>(ty) * page.width() + atlas.x) * 4];
      for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
    }
    page.Apply();
    g.texture = atlas.pages.back();
    const float pw = static_cast<float>(page.width()), ph = static_cast<float>(page.height());
    // The coordinates enclose the glyph's pixels without the padding. uvMin is the bottom-left
    // corner, matching the flipped rows.
    g.uvMin = {atlas.x / pw, atlas.y / ph};
    g.uvMax = {(atlas.x + w) / pw, (atlas.y + h) / ph};
    atlas.x += w + kPadding;
    atlas.rowHeight = std::max(atlas.rowHeight, h);
  }
};

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::filesystem::path& file) {
  std::string error;
  auto face = Face::Open(file, error);
  if (!face) {
    log::Error("cannot load font " + file.string() + ": " + error);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->primary = std::move(face);
  impl->name = file.stem().string();
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<Font>(new Font(std::move(impl)));
}

const std::vector<std::string>& Font::Extensions() {
  static const std::vector<std::string> ext{".ttf", ".otf"};
  return ext;
}

std::shared_ptr<Font> Font::Import(const std::filesystem::path& file, const std::string& path) {
  auto font = FromFile(file);
  if (font) font->SetPath(path);
  return font;
}

std::shared_ptr<Font> Font::Default() {
  // A failed load is remembered too: the static stays null and the file is not tried again.
  static const std::shared_ptr<Font> font = FromFile(kDefaultFontFile);
  return font;
}

// The vertical metrics come from the primary face alone, so characters drawn from the fallback do
// not change a text's line spacing.
float Font::ascender() const { return static_cast<float>(m_impl->primary->face->ascender) / m_impl->primary->em(); }
float Font::descender() const { return static_cast<float>(m_impl->primary->face->descender) / m_impl->primary->em(); }
float Font::lineHeight() const { return static_cast<float>(m_impl->primary->face->height) / m_impl->primary->em(); }

// Not const, because a first lookup adds to the character table and may log.
bool Font::HasCharacter(char32_t c) { return m_impl->Lookup(c).face != nullptr; }
float Font::Advance(char32_t c) { return m_impl->Lookup(c).advance; }

const Font::Glyph* Font::GetGlyph(char32_t c, int pixelSize) {
  // Clamped before the atlas is chosen, so requests for 1024 and 5000 share one atlas.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Impl::Atlas& atlas = m_impl->atlases[pixelSize];
  if (auto it = atlas.glyphs.find(c); it != atlas.glyphs.end()) return &it->second;
  const Impl::CharInfo& info = m_impl->Lookup(c);
  if (!info.face) return nullptr;
  Glyph g;
  FT_Face face = info.face->face;
  // The size is state on the FreeType face, and another font may have changed it on a shared
  // fallback since the last call.
  if (info.face->pixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    info.face->pixelSize = pixelSize;
  }
  GlyphCoverage coverage;
  std::string error;
  // Rendering overwrites the face's single glyph slot, so its bitmap and offsets must be read
  // before another glyph is loaded from this face.
  if (FT_Load_Glyph(face, info.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    log::Error(fmt::format("font '{}' could not render U+{:04X}", m_impl->name, static_cast<unsigned>(c)));
  } else if (!ToCoverage(face->glyph->bitmap, coverage, error)) {
    // Kept as an empty glyph below, so the message does not repeat every frame.
    log::Error(fmt::format("font '{}' cannot draw U+{:04X}: {}", m_impl->name, static_cast<unsigned>(c), error));
  } else {
    g.left = static_cast<float>(face->glyph->bitmap_left);
    g.top = static_cast<float>(face->glyph->bitmap_top);
    g.width = static_cast<float>(coverage.width);
    g.height = static_cast<float>(coverage.rows);
    // A space has no pixels: it takes no atlas room and its texture stays null.
    if (coverage.width > 0 && coverage.rows > 0) m_impl->Place(atlas, coverage, g);
  }
  // Also reached after a failed render, which stores an empty glyph.
  return &atlas.glyphs.emplace(c, g).first->second;
}

// The size is not clamped here, so glyphs requested at 5000 are counted under 1024. Using find
// keeps a query from creating an empty atlas.
std::size_t Font::glyphCount(int pixelSize) const {
  auto it = m_impl->atlases.find(pixelSize);
  return it == m_impl->atlases.end() ? 0 : it->second.glyphs.size();
}

std::vector<std::shared_ptr<Texture2D>> Font::atlasPages(int pixelSize) const {
  auto it = m_impl->atlases.find(pixelSize);
  return it == m_impl->atlases.end() ? std::vector<std::shared_ptr<Texture2D>>{} : it->second.pages;
}

}  // namespace engine
