// Clickable links in text labels: a tap on a link opens its address through the device, which
// lets only web and mail addresses out; every tap logs the link index it found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "ui/screens/OpenTextLinkUrl.h"

namespace {

using Engine::LogLevel;
using Engine::Node;
using Texts = std::vector<std::string>;

class TextLinksTest : public UiTesting::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Engine::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    StartScreens({});
    Build([this] { canvas = AddCanvas("Links"); });
  }

  void TearDown() override {
    Engine::Device::SetUrlOpener(nullptr);
    ScreensTest::TearDown();
  }

  // A tappable label, its text at its upper left.
  Engine::TextLabel* AddLinkLabel(Node& parent, Engine::Vector2 position) {
    Engine::TextLabel* label = AddLabel("Text", parent, position, {400, 40});
    label->alignment = Engine::TextAnchor::UpperLeft;
    label->fontSize = 20;
    label->raycastTarget = true;
    return label;
  }

  // Taps just inside the first character of the label's text.
  void TapFirstCharacter(const Engine::TextLabel& label) {
    const Engine::Rect box = label.GetRectTransform()->ScreenRect();
    TapAt({box.x + 4, box.y + box.height - 10});
  }

  Engine::Canvas* canvas = nullptr;
  Texts opened;
};

TEST_F(TextLinksTest, ATapOpensTheLinkUnderItOnlyForWebAndMailAddresses) {
  OpenTextLinkUrl* links = nullptr;
  Build([&] {
    // Added without a label: it takes the one on its node.
    links = AddLinkLabel(canvas->GetNode(), {0, 0})->GetNode().AddComponent<OpenTextLinkUrl>();
  });
  ASSERT_NE(links->text, nullptr);

  struct Case {
    const char* text;
    const char* indexLine;
    const char* opens;  // null: nothing reaches the browser
    size_t errors;      // refusals logged
  };
  const Case cases[] = {
      {R"(<link="https://example.com/privacy">Privacy policy</link>)", "LINK INDEX: 0", "https://example.com/privacy", 0},
      {R"(<link="mailto:help@example.com">Write to us</link> any time)", "LINK INDEX: 0", "mailto:help@example.com", 0},
      {R"x(<link="javascript:alert(1)">Tap here</link>)x", "LINK INDEX: 0", nullptr, 1},
      {R"(<link="file:///etc/passwd">Tap here</link>)", "LINK INDEX: 0", nullptr, 1},
      {R"(Plain words, then a <link="https://example.com">link</link>)", "LINK INDEX: -1", nullptr, 0},
  };
  for (const Case& c : cases) {
    links->text->text = c.text;
    opened.clear();
    Engine::LogCapture capture;
    TapFirstCharacter(*links->text);
    EXPECT_EQ(capture.Count(c.indexLine), 1) << c.text;
    EXPECT_EQ(opened, c.opens ? Texts{c.opens} : Texts{}) << c.text;
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), c.errors) << c.text;
  }
}

TEST_F(TextLinksTest, ASetLabelIsKeptAndReachedFromBelow) {
  OpenTextLinkUrl* links = nullptr;
  Engine::TextLabel* label = nullptr;
  Build([&] {
    Node* panel = AddPanel("Panel", canvas->GetNode());
    label = AddLinkLabel(*panel, {0, 100});
    label->text = R"(<link="https://example.com/terms">Terms</link>)";
    links = panel->AddComponent<OpenTextLinkUrl>();
    links->text = label;
    panel->AddComponent<Engine::TextLabel>();  // a label of the panel's own is not taken
  });
  EXPECT_EQ(links->text, label);
  TapFirstCharacter(*label);
  EXPECT_EQ(opened, Texts{"https://example.com/terms"});
}

}  // namespace
