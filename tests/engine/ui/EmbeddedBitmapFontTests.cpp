#include "engine/ui/Font.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using engine::Font;

namespace {

// A TrueType font with one glyph, 'A': a square outline (so the face is scalable) and, for each
// strike, an embedded bitmap of the given depth at that pixel size, as font tools write them.
struct Strike {
  int ppem;
  int bitDepth;
  int width, rows;
  std::string image;  // byte-aligned rows of width * bitDepth bits, top row first
};

void Be16(std::string& s, int v) { s += {char(v >> 8 & 0xFF), char(v & 0xFF)}; }
void Be32(std::string& s, std::uint32_t v) {
  Be16(s, int(v >> 16));
  Be16(s, int(v & 0xFFFF));
}
void Be16s(std::string& s, std::initializer_list<int> values) {
  for (int v : values) Be16(s, v);
}

std::string StrikeFont(const std::vector<Strike>& strikes) {
  std::map<std::string, std::string> tables;
  std::string& head = tables["head"];
  Be32(head, 0x00010000);
  Be32(head, 0x00010000);
  Be32(head, 0);
  Be32(head, 0x5F0F3CF5);
  Be16s(head, {0x000B, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600, 700, 0, 8, 2, 0, 0});  // short offsets in loca
  std::string& hhea = tables["hhea"];
  Be32(hhea, 0x00010000);
  Be16s(hhea, {800, -200, 0, 700, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, 2});
  std::string& maxp = tables["maxp"];
  Be32(maxp, 0x00010000);
  Be16s(maxp, {2, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
  Be16s(tables["hmtx"], {500, 0, 700, 100});
  // Glyph 0 is empty; glyph 1 the square (100, 0)-(600, 700), four on-curve points as 16-bit deltas.
  std::string& glyf = tables["glyf"];
  Be16s(glyf, {1, 100, 0, 600, 700, 3, 0});
  glyf += std::string(4, '\x01');
  Be16s(glyf, {100, 500, 0, -500, 0, 0, 700, 0});
  Be16s(tables["loca"], {0, 0, int(glyf.size() / 2)});
  // Unicode BMP map, format 4: 'A' to glyph 1 and the closing 0xFFFF segment.
  std::string& cmap = tables["cmap"];
  Be16s(cmap, {0, 1, 3, 1});
  Be32(cmap, 12);
  Be16s(cmap, {4, 32, 0, 4, 4, 1, 0, 'A', 0xFFFF, 0, 'A', 0xFFFF, 1 - 'A', 1, 0, 0});
  // Bitmap locations (EBLC) and data (EBDT): per strike, one index subtable of format 1 (4-byte
  // offsets) pointing at a glyph of image format 1 (small metrics, byte-aligned rows).
  std::string& eblc = tables["EBLC"];
  std::string& ebdt = tables["EBDT"];
  Be32(eblc, 0x00020000);
  Be32(eblc, std::uint32_t(strikes.size()));
  Be32(ebdt, 0x00020000);
  std::string indexes;
  for (const Strike& s : strikes) {
    Be32(eblc, std::uint32_t(8 + 48 * strikes.size() + indexes.size()));
    Be32(eblc, 24);  // the subtable array and its one subtable
    Be32(eblc, 1);
    Be32(eblc, 0);
    const char ascender = char(s.ppem * 3 / 4), descender = char(-s.ppem / 4);
    const std::string lineMetrics{ascender, descender, char(s.width), 1, 0, 0, 0, 0, ascender, descender, 0, 0};
    eblc += lineMetrics + lineMetrics;
    Be16s(eblc, {1, 1});
    eblc += {char(s.ppem), char(s.ppem), char(s.bitDepth), 1};
    Be16s(indexes, {1, 1});
    Be32(indexes, 8);
    Be16s(indexes, {1, 1});
    Be32(indexes, std::uint32_t(ebdt.size()));
    Be32(indexes, 0);
    Be32(indexes, std::uint32_t(5 + s.image.size()));
    ebdt += {char(s.rows), char(s.width), 0, ascender, char(s.width + 1)};
    ebdt += s.image;
  }
  eblc += indexes;

  std::string font;
  Be32(font, 0x00010000);
  Be16s(font, {int(tables.size()), 128, 3, int(tables.size()) * 16 - 128});
  std::string body;
  const std::size_t start = 12 + 16 * tables.size();
  for (const auto& [tag, data] : tables) {  // std::map keeps the tags sorted, as the directory wants
    font += tag;
    Be32(font, 0);  // checksums are not checked
    Be32(font, std::uint32_t(start + body.size()));
    Be32(font, std::uint32_t(data.size()));
    body += data;
    body.resize((body.size() + 3) / 4 * 4, '\0');
  }
  return font + body;
}

TEST(EmbeddedBitmapStrikes, TwoAndFourBitGlyphsArePackedAsCoverage) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  // 8x2 glyphs: at 16 pixels 2 bits deep (levels 0-3 twice, then full), at 20 pixels 4 bits (levels 0-15).
  const std::string bytes = StrikeFont(
      {{16, 2, 8, 2, std::string("\x1B\x1B\xFF\xFF", 4)}, {20, 4, 8, 2, "\x01\x23\x45\x67\x89\xAB\xCD\xEF"}});
  auto font = Font::FromFile(dir.Write("strikes.ttf", bytes));
  ASSERT_TRUE(font);
  struct Case {
    int pixelSize;
    std::vector<std::uint8_t> alpha;  // rows top down
  };
  for (const Case& c : {Case{16, {0, 85, 170, 255, 0, 85, 170, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
                        Case{20, {0, 17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 238, 255}}}) {
    const Font::Glyph* g = font->GetGlyph(U'A', c.pixelSize);
    ASSERT_TRUE(g && g->texture) << c.pixelSize;
    ASSERT_EQ(g->width, 8);
    ASSERT_EQ(g->height, 2);
    const engine::Texture2D& page = *g->texture;
    const int x0 = int(g->uvMin.x * page.width() + 0.5f), y0 = int(g->uvMin.y * page.height() + 0.5f);
    std::vector<std::uint8_t> alpha;
    for (int row = 0; row < 2; ++row)  // the atlas keeps row 0 at the bottom
      for (int col = 0; col < 8; ++col)
        alpha.push_back(page.pixels()[((std::size_t(y0) + 1 - row) * page.width() + x0 + col) * 4 + 3]);
    EXPECT_EQ(alpha, c.alpha) << c.pixelSize;
  }
  EXPECT_TRUE(log.texts().empty());
}

}  // namespace
