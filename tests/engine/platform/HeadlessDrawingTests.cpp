// Drawing on demand: a renderer told not to draw skips frames until a capture or DrawNow needs
// one, and the headless host draws only the frames that become pictures unless every frame is
// asked for. Draws are counted through the UI lists the renderer collects once per drawn frame;
// the pictures show the camera's colour of the frame they were taken in.
#include "engine/core/Node.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIDrawList.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 90, kHeight = 160;

// Counts the frames the renderer draws: it collects the UI lists once for each.
class DrawCounter : public UIDrawSource {
 public:
  void CollectDrawLists(std::vector<const UIDrawList*>&) override { ++draws; }
  int draws = 0;
};

// The camera's clear colour says which frame drew the picture: red = frame / 255.
Color FrameColor(long frame) { return {static_cast<float>(frame) / 255.0f, 0.0f, 1.0f, 1.0f}; }

class FrameColoredCamera : public Component {
  ENGINE_COMPONENT(FrameColoredCamera, Component)
 public:
  void Update() override { GetComponent<Camera>()->backgroundColor = FrameColor(Time::frameCount()); }
};

ENGINE_REGISTER_COMPONENT(FrameColoredCamera, "TestFrameColoredCamera") {}

// Asks for a picture from its per-frame step while it has a file to write.
class CaptureInFrame : public Component {
  ENGINE_COMPONENT(CaptureInFrame, Component)
 public:
  void Update() override {
    if (!file.empty()) render->CaptureScreenshot(world(), file);
  }
  RenderSystem* render = nullptr;
  std::filesystem::path file;
};

ENGINE_REGISTER_COMPONENT(CaptureInFrame, "TestCaptureInFrame") {}

void AddCamera() {
  Node* n = Node::Create("Camera");
  auto* camera = n->AddComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  n->AddComponent<FrameColoredCamera>();
}

// The red channel of a PNG's centre pixel, in 0..255; -1 when the file does not read.
int CentreRed(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!pixels) return -1;
  const int red = pixels[((h / 2) * w + w / 2) * 4];
  stbi_image_free(pixels);
  return red;
}

int CentreRed(RenderSystem& render) {
  auto shot = render.ReadPixels();
  return shot ? static_cast<int>(shot->GetPixel(kWidth / 2, kHeight / 2).r * 255.0f + 0.5f) : -1;
}

TEST(RenderOnDemand, WithDrawingOffOnlyDrawNowAndCapturesInAFrameDraw) {
  World world;
  auto renderer = RenderSystem::Create(GraphicsDevice::CreateOffscreen(kWidth, kHeight));
  ASSERT_TRUE(renderer) << "no OpenGL ES 3.0 offscreen rendering on this machine";
  RenderSystem* render = world.AddSystem(std::move(renderer));
  auto* counter = world.AddSystem(std::make_unique<DrawCounter>());
  AddCamera();

  world.RunFrames(2);
  EXPECT_EQ(counter->draws, 2) << "drawing is on by default";
  EXPECT_EQ(CentreRed(*render), 2);

  render->SetDrawing(false);
  world.RunFrames(3);
  EXPECT_EQ(counter->draws, 2);
  EXPECT_EQ(CentreRed(*render), 2) << "the screen keeps the last drawn frame";

  render->DrawNow(world);
  EXPECT_EQ(counter->draws, 3);
  EXPECT_EQ(CentreRed(*render), 5) << "DrawNow draws the world as it stands";
  world.RunFrames(1);
  EXPECT_EQ(counter->draws, 3) << "and leaves drawing off";

  // Asked for between frames, a picture is of the frame last drawn; asked for inside a frame, it
  // has that frame drawn.
  testing_support::TempDir dir;
  ASSERT_TRUE(render->CaptureScreenshot(world, dir.path() / "between.png"));
  EXPECT_EQ(CentreRed(dir.path() / "between.png"), 5);
  EXPECT_EQ(counter->draws, 3);
  auto* capture = Node::Create("Capture")->AddComponent<CaptureInFrame>();
  capture->render = render;
  capture->file = dir.path() / "inside.png";
  world.RunFrames(1);
  EXPECT_EQ(counter->draws, 4);
  EXPECT_EQ(CentreRed(capture->file), 7);
  capture->file.clear();
  world.RunFrames(1);
  EXPECT_EQ(counter->draws, 4);

  render->SetDrawing(true);
  world.RunFrames(1);
  EXPECT_EQ(counter->draws, 5);
  EXPECT_EQ(CentreRed(*render), 9);
}

class HeadlessDrawing : public ::testing::Test {
 protected:
  // Runs `frames` frames the way the main loop does and closes the host; the draws it made.
  int Run(HeadlessHost::Settings settings, int frames) {
    settings.screenWidth = kWidth;
    settings.screenHeight = kHeight;
    HeadlessHost host(std::move(settings));
    World world(host.MakeClock());
    EXPECT_TRUE(host.Open(world));
    auto* counter = world.AddSystem(std::make_unique<DrawCounter>());
    AddCamera();
    for (int i = 0; i < frames; ++i) {
      host.BeginFrame(world);
      world.Frame();
      host.EndFrame(world);
    }
    EXPECT_TRUE(host.Close(world));
    return counter->draws;
  }

  testing_support::TempDir dir;
};

TEST_F(HeadlessDrawing, AScreenshotDrawsOnlyTheLastFrameOnceAtTheEnd) {
  HeadlessHost::Settings s;
  s.screenshot = dir.path() / "last.png";
  EXPECT_EQ(Run(s, 20), 1);
  EXPECT_EQ(CentreRed(s.screenshot), 20);
}

TEST_F(HeadlessDrawing, RenderDrawsEveryFrameAndTheScreenshotIsTheLastOfThem) {
  HeadlessHost::Settings s;
  s.render = true;
  s.screenshot = dir.path() / "last.png";
  EXPECT_EQ(Run(s, 12), 12);
  EXPECT_EQ(CentreRed(s.screenshot), 12);
}

TEST_F(HeadlessDrawing, PicturesEveryKFramesDrawOnlyThoseFrames) {
  HeadlessHost::Settings s;
  s.screenshotEvery = 5;
  s.screenshotDir = dir.path();
  EXPECT_EQ(Run(s, 17), 3);
  for (const auto& [file, frame] :
       {std::pair{"frame_000005.png", 5}, {"frame_000010.png", 10}, {"frame_000015.png", 15}})
    EXPECT_EQ(CentreRed(dir.path() / file), frame) << file;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "frame_000016.png"));
}

TEST_F(HeadlessDrawing, WithoutPicturesNothingIsDrawnAndNoRendererIsMade) {
  testing_support::LogCapture log;
  EXPECT_EQ(Run({}, 5), 0);
  EXPECT_TRUE(log.texts().empty()) << ::testing::PrintToString(log.texts());
}

}  // namespace
