// The immediate-mode GUI as a layer among the canvases: the frame packet draws each GUI command
// at its sorting order between the canvases, and a canvas drawn over a control takes the
// pointer from it where it has a raycast target.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CanvasFixture.h"
#include "engine/gui/Gui.h"
#include "engine/render/FramePacketBuilder.h"

namespace {

using Engine::Gui;
using Engine::GuiEvent;
using Engine::GuiEventType;
using Engine::Rect;
using Engine::UiRun;

class GuiLayers : public CanvasTesting::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    Gui::ResetState();
  }

  // A canvas with one image over the screen's middle (200 x 200 pixels around (800, 600)).
  Engine::Image* Screen(int sortingOrder) {
    return MakeImage("Panel", &MakeCanvas("Screen", sortingOrder)->GetNode(), {});
  }

  // Clicks in the middle of the screen; true when the button drawn by `draw` reported it.
  static bool Clicked(const std::function<bool()>& draw) {
    bool clicked = false;
    const auto gui = [&] { clicked = draw() || clicked; };
    for (const GuiEventType type : {GuiEventType::MouseDown, GuiEventType::MouseUp}) {
      GuiEvent event;
      event.type = type;
      event.screenPosition = {800, 600};
      Gui::RunPass(event, gui);
    }
    return clicked;
  }
  static bool Button() {
    return Gui::Button(Rect(700, 500, 200, 200), "OK", Engine::GuiStyle::Default(Engine::GuiStyleKind::Button));
  }
};

TEST_F(GuiLayers, TheFramePacketLayersTheGuiAmongTheCanvasesBySortingOrder) {
  Screen(10);
  Screen(Gui::DefaultSortingOrder + 50);
  Screen(Gui::DefaultSortingOrder);  // an equal order lies under the GUI
  // In the order drawn: one at the default order, one over everything, one more at the default.
  Gui::RunPass({GuiEventType::Repaint}, [] {
    Gui::DrawTexture(Rect(0, 0, 10, 10), "");
    {
      const Gui::SortingOrderScope top(Gui::TopSortingOrder);
      Gui::DrawTexture(Rect(0, 0, 20, 20), "");
    }
    Gui::DrawTexture(Rect(0, 0, 30, 30), "");
  });
  ASSERT_EQ(Gui::DrawList().commands.size(), 3u);
  EXPECT_EQ(Gui::SortingOrder(), Gui::DefaultSortingOrder) << "the scope restores the order";

  Engine::FramePacketBuilder builder;
  Engine::FramePacket packet;
  builder.Build(packet, 1600, 1200, 0.0f);
  ASSERT_EQ(packet.ui.commands.size(), 3u);  // one shape per canvas, in canvas order
  const std::vector<UiRun> expected = {
      {UiRun::Source::Canvases, 0, 2},  // order 10, then the default order
      {UiRun::Source::Gui, 0, 1},
      {UiRun::Source::Gui, 2, 1},
      {UiRun::Source::Canvases, 2, 1},  // over the GUI's default
      {UiRun::Source::Gui, 1, 1},       // over every canvas
  };
  EXPECT_EQ(packet.uiRuns, expected);
}

TEST_F(GuiLayers, ACanvasOverAControlTakesThePointerWhereItHasARaycastTarget) {
  EXPECT_TRUE(Clicked(Button)) << "nothing over it";

  Engine::Image* below = Screen(Gui::DefaultSortingOrder);
  EXPECT_TRUE(Clicked(Button)) << "a canvas of the GUI's order lies under it";
  below->GetCanvas()->GetNode().SetActive(false);

  Engine::Image* over = Screen(Gui::DefaultSortingOrder + 1);
  EXPECT_FALSE(Clicked(Button)) << "a canvas over it";
  EXPECT_EQ(Gui::HotControl(), 0);
  EXPECT_TRUE(Clicked([] {
    const Gui::SortingOrderScope above(Gui::DefaultSortingOrder + 2);
    return Button();
  })) << "a control drawn above that canvas";

  over->raycastTarget = false;
  EXPECT_TRUE(Clicked(Button)) << "what the pointer cannot hit does not cover";
}

}  // namespace
