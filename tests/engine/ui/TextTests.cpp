/*
 * Checks the path from UTF-8 bytes to drawn glyphs: decoding, line breaking, alignment, the glyph
 * atlas and the fallback for a broken font. Most tests change the text, its rectangle or its
 * settings and read the layout straight back, with no frame in between. Glyphs enter the atlas
 * when a mesh is updated or a glyph is asked for, and are kept per pixel size. Expected widths and
 * heights are worked out from the font's own metrics instead of fixed numbers.
 */
#include "UIFixture.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <algorithm>

using namespace engine;
using testing_support::LogCapture;
using testing_support::TempDir;
using ui_testing::UIFixture;

namespace {

// TextFixture tests need this file on the machine, since their expected sizes are measured from
// it.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A text in a rect whose local space starts at its lower-left corner, with a font of its own so
// atlas contents do not depend on other tests.
class TextFixture : public UIFixture {
 protected:
  TextFixture() {
    font = Font::FromFile(kDejaVu);
    rt = world.CreateUINode("Text")->rectTransform();
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({400, 300});
    text = rt->node()->AddComponent<Text>();
    text->SetFont(font);
    // Width(), ascent() and descent() multiply by the same 40, so they hold only while this size
    // is set.
    text->SetFontSize(40);
  }
  // Advances are per unit of font size and simply added up, so a layout that adjusted the spacing
  // between pairs would not match.
  float Width(std::u32string_view s) const {
    float w = 0;
    for (char32_t c : s) w += font->Advance(c) * 40.0f;
    return w;
  }
  // Asks for the layout anew on each call, so it reflects the latest change. A line's range
  // excludes its end and indexes decoded characters, not bytes.
  std::vector<std::u32string> Lines() {
    const TextLayout& l = text->layout();
    std::vector<std::u32string> out;
    for (const auto& line : l.lines) out.push_back(l.text.substr(line.begin, line.end - line.begin));
    return out;
  }
  float ascent() const { return font->ascender() * 40.0f; }
  // The descender is negative, below the baseline, and is flipped here to give a positive
  // distance.
  float descent() const { return -font->descender() * 40.0f; }

  std::shared_ptr<Font> font;
  RectTransform* rt;
  Text* text;
};

TEST(Utf8, DecodesMultiByteSequencesAndReplacesMalformedOnes) {
  // Each sequence joins the payload bits of its bytes. For C3 A9 that is 3 * 64 + 0x29 = 0xE9.
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x2713, 0x1F600}));
  EXPECT_EQ(DecodeUtf8("\xE4\xB8\xAD\xE6\x96\x87"), U"中文");
  // The literal is split because an unbroken \x80b would take the b as another hex digit.
  EXPECT_EQ(DecodeUtf8("a\x80"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));                  // stray continuation byte
  // Here and in the next two cases the whole bad sequence gives one replacement character, not one
  // per byte.
  EXPECT_EQ(DecodeUtf8("\xE2\x9C"), (std::u32string{0xFFFD}));      // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD}));      // overlong '/'
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD}));  // surrogate
}

TEST_F(TextFixture, BreaksAtNewlinesAndWrapsWordsAtTheRectWidth) {
  // CR LF counts as one break, and the empty line between two breaks is kept.
  text->SetText("ab\ncd\r\n\nef");
  EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"ab", U"cd", U"", U"ef"}));

  text->SetText("hello world foo");
  // One unit too narrow for the first two words, so the second word moves down. The space at the
  // break belongs to neither line.
  rt->SetSizeDelta({Width(U"hello world") - 1.0f, 300});
  EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"hello", U"world foo"}));
  for (const auto& line : text->layout().lines) EXPECT_LE(line.width, rt->rect().width);

  // A word wider than the line breaks between characters; nothing is lost.
  text->SetText("abcdefghij");
  rt->SetSizeDelta({Width(U"abcd") + 0.5f, 300});
  std::u32string joined;
  for (const auto& l : Lines()) {
    // Other letters may be wider than the four measured, so a line may hold fewer than four but
    // not more.
    EXPECT_LE(l.size(), 4u);
    joined += l;
  }
  EXPECT_EQ(joined, U"abcdefghij");

  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(TextFixture, LinesThatDoNotFitAreDroppedUnlessVerticalOverflowIsAllowed) {
  text->SetText("one\ntwo\nthree");
  const float lineAdvance = font->lineHeight() * 40.0f;
  // The first line needs ascent plus descent and each further line adds one line advance. The
  // extra unit keeps rounding from dropping the second line.
  rt->SetSizeDelta({400, ascent() + descent() + lineAdvance + 1.0f});  // room for two lines
  EXPECT_EQ(Lines(), (std::vector<std::u32string>{U"one", U"two"}));
  text->SetVerticalOverflow(VerticalWrapMode::Overflow);
  EXPECT_EQ(Lines().size(), 3u);
}

// One anchor with the share of free width expected on the left: 0 for left, 0.5 for centre and 1
// for right.
struct AlignCase {
  TextAnchor anchor;
  float xFraction;  // of the free width left of the line
  int vertical;     // 0 top, 1 middle, 2 bottom
};

class TextAlignment : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInsideTheRect) {
  const AlignCase& c = GetParam();
  text->SetText("Hi");
  text->SetAlignment(c.anchor);
  const TextLayout& l = text->layout();
  ASSERT_EQ(l.lines.size(), 1u);
  const float w = Width(U"Hi");
  EXPECT_NEAR(l.lines[0].width, w, 1e-3f);
  EXPECT_NEAR(l.lines[0].x, (400.0f - w) * c.xFraction, 1e-3f);
  const float top = l.lines[0].baseline + ascent(), bottom = l.lines[0].baseline - descent();
  // The rectangle spans 0 to 300 upwards. A block 48 high would have its top at 300, at 150 + 24 =
  // 174 or at 48.
  const float expectedTop = c.vertical == 0 ? 300.0f : c.vertical == 1 ? 150.0f + l.height / 2 : l.height;
  EXPECT_NEAR(top, expectedTop, 1e-3f);
  EXPECT_GE(bottom, -1e-3f);
  EXPECT_LE(top, 300.0f + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0.0f, 0}, AlignCase{TextAnchor::UpperCenter, 0.5f, 0},
                      AlignCase{TextAnchor::UpperRight, 1.0f, 0}, AlignCase{TextAnchor::MiddleLeft, 0.0f, 1},
                      AlignCase{TextAnchor::MiddleCenter, 0.5f, 1}, AlignCase{TextAnchor::MiddleRight, 1.0f, 1},
                      AlignCase{TextAnchor::LowerLeft, 0.0f, 2}, AlignCase{TextAnchor::LowerCenter, 0.5f, 2},
                      AlignCase{TextAnchor::LowerRight, 1.0f, 2}));

TEST_F(TextFixture, MultiByteTextLaysOutByCodePointAndDrawsOneQuadPerVisibleGlyph) {
  text->SetText("h\xC3\xA9llo \xE2\x9C\x93");  // "héllo ✓"
  const TextLayout& l = text->layout();
  // Ten bytes decode to seven characters, the space included.
  EXPECT_EQ(l.text.size(), 7u);
  EXPECT_NEAR(l.lines[0].width, Width(U"h\u00E9llo \u2713"), 1e-3f);
  // Guards the width check above, which would also pass if the accented letter measured nothing on
  // both sides.
  EXPECT_GT(font->Advance(0xE9), 0.0f);
  text->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  EXPECT_EQ(text->mesh().vertices.size(), 6u * 4u);  // the space draws nothing
  EXPECT_EQ(font->glyphCount(40), 5u);               // one 'l' serves both
}

TEST_F(TextFixture, PreferredSizesMeasureTheUnwrappedWidthAndTheWrappedHeight) {
  text->SetText("hello hello");
  rt->SetSizeDelta({Width(U"hello") + 1.0f, 10});  // two lines wide enough, too short for even one
  EXPECT_NEAR(text->preferredWidth(), Width(U"hello hello"), 1e-3f);
  // Two lines' worth, although the rectangle is only 10 high: the preferred height follows the
  // wrapping width and ignores the current height.
  EXPECT_NEAR(text->preferredHeight(), ascent() + descent() + font->lineHeight() * 40.0f, 1e-3f);
  text->SetText("");
  // Empty text asks for no room at all, not for the height of one blank line.
  EXPECT_EQ(text->preferredWidth(), 0.0f);
  EXPECT_EQ(text->preferredHeight(), 0.0f);
}

TEST_F(TextFixture, TheAtlasGrowsWithNewCharactersAndGlyphsNeverMove) {
  text->SetText("ab");
  text->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  ASSERT_EQ(font->atlasPages(40).size(), 1u);
  const auto page = font->atlasPages(40)[0];
  // The version must rise when a new glyph is written, as the page object itself stays the same.
  const auto version = page->version();
  const Vector2 uvA = font->GetGlyph(U'a', 40)->uvMin;
  EXPECT_EQ(font->glyphCount(40), 2u);

  text->SetText("abc");
  text->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  EXPECT_EQ(font->glyphCount(40), 3u);
  EXPECT_GT(page->version(), version);
  // If a glyph moved, texture coordinates already written into meshes would point at other pixels.
  EXPECT_EQ(font->GetGlyph(U'a', 40)->uvMin, uvA);
  // Coverage lands in alpha over white.
  const Font::Glyph* c = font->GetGlyph(U'c', 40);
  float maxAlpha = 0;
  for (int y = 0; y < static_cast<int>(c->height); ++y)
    for (int x = 0; x < static_cast<int>(c->width); ++x) {
      // Multiplying the lower corner by the page size turns it back into the glyph's first pixel.
      Color p = page->GetPixel(static_cast<int>(c->uvMin.x * page->width()) + x,
                               static_cast<int>(c->uvMin.y * page->height()) + y);
      EXPECT_EQ(p.r, 1.0f);
      maxAlpha = std::max(maxAlpha, p.a);
    }
  EXPECT_EQ(maxAlpha, 1.0f);

  // Big glyphs fill a page quickly; further pages are added and earlier glyphs stay put.
  text->SetFontSize(300);
  // Wide and tall enough to keep all eight large letters on one visible line, so each of them
  // reaches the atlas.
  rt->SetSizeDelta({4000, 400});
  text->SetText("ABCDEFGH");
  text->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  EXPECT_GE(font->atlasPages(300).size(), 2u);
  EXPECT_EQ(font->GetGlyph(U'a', 40)->uvMin, uvA);
}

TEST_F(TextFixture, GlyphsAreRasterisedAtTheScreenSizeWhileTheLayoutStaysInCanvasUnits) {
  text->SetText("ab");
  const float width = text->layout().lines[0].width;
  text->UpdateMesh(Matrix4x4(1.0f), 1.0f, UIMeshContext{0.5f, 100.0f});
  // The context's 0.5 scale turns font size 40 into 20 pixels, so both glyphs are stored under 20
  // and none under 40.
  EXPECT_EQ(font->glyphCount(20), 2u);
  EXPECT_EQ(font->glyphCount(40), 0u);
  EXPECT_EQ(text->layout().lines[0].width, width);
}

TEST_F(TextFixture, SteadyFramesDoNotLayOutAgainAndAColourChangeDoesNotEither) {
  Canvas* canvas = MakeCanvas("Canvas");
  // The text must sit under a canvas for drawn frames to reach it.
  rt->node()->SetParent(canvas->node(), false);
  text->SetText("steady");
  DrawnFrames();
  const auto layouts = text->layoutCount();
  DrawnFrames(3);
  EXPECT_EQ(text->layoutCount(), layouts);

  text->SetColor(color::Red);
  DrawnFrames();
  // Colour touches the vertices but not the line breaks, so the existing layout is reused.
  EXPECT_EQ(text->layoutCount(), layouts);
  EXPECT_EQ(Lists()[0]->vertices[0].color, color::Red);

  text->SetText("changed");
  DrawnFrames();
  // One more layout for the new text and, below, one more for the new width, however many frames
  // follow.
  EXPECT_EQ(text->layoutCount(), layouts + 1);
  rt->SetSizeDelta({500, 300});
  DrawnFrames();
  EXPECT_EQ(text->layoutCount(), layouts + 2);
}

TEST_F(TextFixture, AMissingCharacterIsSkippedAndReportedOnce) {
  LogCapture log;
  // A private-use character: no face on any machine draws it, CJK fallbacks included.
  ASSERT_FALSE(font->HasCharacter(U'\uE000'));
  text->SetText(
      "a\xEE\x80\x80"
      "b");
  Text* second = world.CreateUINode("Second")->AddComponent<Text>();
  // Sharing the font lets the test show that the report is made once per font and character, not
  // once per text.
  second->SetFont(font);
  second->SetText("\xEE\x80\x80\xEE\x80\x80");
  for (int i = 0; i < 3; ++i) {
    // Marks the mesh stale so each round builds it again and meets the missing character again.
    text->SetVerticesDirty();
    text->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
    second->UpdateMesh(Matrix4x4(1.0f), 1.0f, {});
  }
  // Only a and b draw; the missing character leaves no placeholder quad.
  EXPECT_EQ(text->mesh().vertices.size(), 2u * 4u);
  const auto errors = log.texts();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("U+E000") != std::string::npos; }),
            1);
}

TEST_F(TextFixture, AGlyphWiderThanThePageLeftGoesOnAPageItFits) {
  const Font::Glyph* dot = font->GetGlyph(U'.', 1000);  // starts a page of the smallest size
  ASSERT_NE(dot, nullptr);
  ASSERT_NE(dot->texture, nullptr);
  ASSERT_EQ(dot->texture->width(), Font::kAtlasPageSize);
  const Font::Glyph* dash = font->GetGlyph(U'\u2014', 1000);  // an em dash: wide and flat
  ASSERT_NE(dash, nullptr);
  // The dash is wider than the smallest page, so it can only fit on a larger one.
  ASSERT_GT(dash->width, static_cast<float>(Font::kAtlasPageSize));
  EXPECT_LE(dash->uvMax.x, 1.0f);
  // The coordinates must span the dash's full pixel width, so it was neither cut nor squeezed to
  // fit.
  EXPECT_NEAR((dash->uvMax.x - dash->uvMin.x) * static_cast<float>(dash->texture->width()), dash->width, 1e-3f);
  EXPECT_EQ(font->GetGlyph(U'.', 1000)->uvMin, dot->uvMin);
}

TEST_F(UIFixture, ABrokenFontFileIsReportedAndTextFallsBackToTheDefaultFont) {
  TempDir dir;
  dir.Write("Fonts/Broken.ttf", "not a font at all");
  resources::SetRoot(dir.path());
  LogCapture log;
  EXPECT_EQ(resources::Load<Font>("Fonts/Broken"), nullptr);
  // Asserted because the next line reads the first message.
  ASSERT_FALSE(log.texts().empty());
  EXPECT_NE(log.texts()[0].find("Broken.ttf"), std::string::npos);

  Text* text = world.CreateUINode("Text")->AddComponent<Text>();
  text->SetText("x");
  ASSERT_NE(Font::Default(), nullptr);
  // This text was never given a font, so it resolves to the default one and can still lay out its
  // line.
  EXPECT_EQ(text->resolvedFont(), Font::Default().get());
  EXPECT_EQ(text->layout().lines.size(), 1u);
  // A file that does not exist gives null, just as the unreadable one does.
  EXPECT_EQ(Font::FromFile(dir.path() / "missing.ttf"), nullptr);
}

}  // namespace
