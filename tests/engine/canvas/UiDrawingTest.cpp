// Canvas graphics draw themselves into the frame's UI list where their layout puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLabel.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/text/TextMetrics.h"
#include "engine/canvas/UiDrawList.h"

namespace {

using Engine::Node;
using Engine::Rect;
using Engine::TextAnchor;
using Engine::Vector2;
using Engine::UiCommandKind;
using Engine::UiDrawList;

// A 1600 x 1200 screen with an 800 x 600 reference canvas: one canvas unit is two pixels.
class UiDrawingTest : public ::testing::Test {
 protected:
  // Every pixel number below rests on this size. Draw passes the same 1200 to Clear, and the tests
  // subtract heights from it, so a change here has to be carried through all of them.
  UiDrawingTest() : host({.screenWidth = 1600, .screenHeight = 1200}) {}

  void SetUp() override {
    // The scene builder adds nothing, so the command counts checked below come only from the
    // elements a test adds itself.
    Engine::SceneManager::Register(0, "Empty", [](Engine::Scene&) {});
    ASSERT_TRUE(host.Start());
    canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Engine::RectTransform>();
    canvasNode->AddComponent<Engine::Canvas>();
  }

  // Anchored at the bottom-left corner, pivot at its own bottom-left.
  template <class T>
  T* Add(Vector2 position, Vector2 size, Node* parent = nullptr) {
    // Without a parent the element goes straight under the canvas. Labels that belong to a button
    // pass the button's node instead, which is how its tint reaches them.
    Node* node = Node::Create("Element", parent ? parent : canvasNode);
    auto* rect = node->AddComponent<Engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the element's whole size rather than a
    // difference from its parent's. Position (10, 20) and size (100, 50) therefore cover canvas
    // units (10, 20) to (110, 70).
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return node->AddComponent<T>();
  }

  // The UI list every active canvas draws, as a frame would build it.
  const UiDrawList& Draw() {
    // Emptying the list first lets a test change a component and draw again without counting the
    // earlier commands. Do not keep references into the list across a call, since its contents are
    // replaced.
    list.Clear(1200);
    for (const Engine::Canvas* canvas : Engine::Canvas::ActiveCanvases()) canvas->AppendTo(list);
    return list;
  }

  // All shapes share one vertex array, and a command marks its own stretch by first vertex and
  // count. This reads the result of the last Draw, so call that first, and check the command count
  // before indexing.
  std::vector<Vector2> ShapePoints(size_t command) const {
    std::vector<Vector2> points;
    const auto& c = list.commands[command];
    for (uint32_t i = 0; i < c.vertexCount; ++i) points.push_back(list.vertices[c.firstVertex + i].position);
    return points;
  }

  // Declared first and so destroyed last, after the list. The node pointer below it is not owned
  // by the fixture.
  Engine::HeadlessHost host;
  Node* canvasNode = nullptr;
  UiDrawList list;
};

TEST_F(UiDrawingTest, AnImageCoversItsRectangleInWindowPixels) {
  auto* image = Add<Engine::Image>({10, 20}, {100, 50});
  image->color = Engine::Color::Red();
  Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].kind, UiCommandKind::Shape);
  EXPECT_EQ(list.commands[0].color, Engine::Color::Red());
  // Canvas (10, 20) .. (110, 70) is pixels (20, 40) .. (220, 140) from the bottom: y 1060 .. 1160.
  const std::vector<Vector2> expected{{20, 1160}, {20, 1060}, {220, 1060}, {220, 1160}};
  // The corners run bottom-left, top-left, top-right, bottom-right. Window y grows downwards, so
  // the first point has the larger y, 1160.
  EXPECT_EQ(ShapePoints(0), expected);
  // Texture coordinates run left to right and top to bottom.
  EXPECT_EQ(list.vertices[1].uv, Vector2(0, 0));
  EXPECT_EQ(list.vertices[3].uv, Vector2(1, 1));
}

// Horizontal filling starts at the left edge and vertical filling at the bottom: 0.25 of 200
// pixels ends at x 50, and 0.5 leaves y 1100 to 1200. The points prove that the shape itself is
// cut, not just its colour or texture.
TEST_F(UiDrawingTest, FilledImagesShowTheirShare) {
  struct Case {
    Engine::FillMethod method;
    float amount;
    std::vector<Vector2> points;
  };
  // The image: pixels (0, 0) .. (200, 200) from the bottom, so y 1000 .. 1200 in the window.
  const Case cases[] = {
      {Engine::FillMethod::Horizontal, 0.25f, {{0, 1200}, {0, 1000}, {50, 1000}, {50, 1200}}},
      {Engine::FillMethod::Vertical, 0.5f, {{0, 1200}, {0, 1100}, {200, 1100}, {200, 1200}}},
      // A quarter turn clockwise from the top: centre, top middle, top-right corner, right middle.
      {Engine::FillMethod::Radial360, 0.25f, {{100, 1100}, {100, 1000}, {200, 1000}, {200, 1100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    Node* old = canvasNode->ChildCount() ? canvasNode->Child(0) : nullptr;
    if (old) old->SetActive(false);
    auto* image = Add<Engine::Image>({0, 0}, {100, 100});
    image->type = Engine::ImageType::Filled;
    image->fillMethod = c.method;
    image->SetFillAmount(c.amount);
    Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const std::vector<Vector2> points = ShapePoints(0);
    // A differing count has to stop the test here, because the loop below indexes both vectors
    // with the same i.
    ASSERT_EQ(points.size(), c.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].x, c.points[i].x, 1e-3f) << i;
      EXPECT_NEAR(points[i].y, c.points[i].y, 1e-3f) << i;
    }
    // The image stays a child of the canvas but is no longer drawn, so the next case again finds
    // exactly one command.
    image->GetNode().SetActive(false);
  }
}

// Three images and a label are added, yet two commands remain: the fully clear image and the one
// filled to zero add nothing, which leaves the button's image and its label.
TEST_F(UiDrawingTest, ClearAndEmptyImagesAreLeftOutAndDisabledButtonsAreTinted) {
  Add<Engine::Image>({0, 0}, {800, 600})->color = Engine::Color::Clear();  // a touch area
  auto* empty = Add<Engine::Image>({0, 0}, {10, 10});
  empty->type = Engine::ImageType::Filled;
  empty->SetFillAmount(0.0f);
  auto* buttonImage = Add<Engine::Image>({0, 0}, {10, 10});
  auto* button = buttonImage->GetNode().AddComponent<Engine::Button>();
  auto* label = Add<Engine::TextLabel>({0, 0}, {40, 10}, &buttonImage->GetNode());
  label->text = "Go";
  button->interactable = false;

  Draw();
  ASSERT_EQ(list.commands.size(), 2u);
  // The image comes before its child label. Neither had its colour set, so both are expected as
  // white times the tint.
  EXPECT_EQ(list.commands[0].color, Engine::Color::White() * button->disabledTint);
  EXPECT_EQ(list.commands[1].kind, UiCommandKind::Text);
  EXPECT_EQ(list.commands[1].color, Engine::Color::White() * button->disabledTint);
}

TEST_F(UiDrawingTest, TextRunsGetTheirPlaceAndFontSizeInPixels) {
  auto* label = Add<Engine::TextLabel>({100, 200}, {300, 40});
  label->text = "Coins";
  label->fontSize = 20.0f;
  label->alignment = TextAnchor::UpperRight;
  Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& text = list.commands[0];
  EXPECT_EQ(text.text, "Coins");
  EXPECT_FLOAT_EQ(text.pixelSize, 40.0f);
  // The box is pixels (200, 720) .. (800, 800) from the top; the line sits at its top right.
  float width = 0.0f;
  // The width is summed at the drawn size of 40 pixels, not the label's 20 units. Right alignment
  // puts the end of the run at x 800, so its origin lies that width to the left.
  for (char c : std::string("Coins")) width += Engine::TextMetrics::Baked().Advance(static_cast<char32_t>(c), 40.0f);
  EXPECT_FLOAT_EQ(text.origin.x, 800.0f - width);
  EXPECT_FLOAT_EQ(text.origin.y, 720.0f);
}

TEST_F(UiDrawingTest, AnOutlinedTextDrawsItsRimAroundEveryLineBeforeTheText) {
  auto* buttonImage = Add<Engine::Image>({0, 0}, {400, 100});
  // A clear image draws nothing but still carries the button, so the commands are text only and
  // the indices 16 and 17 hold.
  buttonImage->color = Engine::Color::Clear();
  auto* button = buttonImage->GetNode().AddComponent<Engine::Button>();
  auto* label = Add<Engine::TextLabel>({100, 200}, {300, 40}, &buttonImage->GetNode());
  label->text = "Island\n12";
  label->fontSize = 10.0f;
  label->color = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
  label->outlineWidth = 1.5f;  // three pixels on this screen
  label->outlineColor = Engine::Color(0.1f, 0.2f, 0.3f, 0.8f);
  Draw();
  ASSERT_EQ(list.commands.size(), 18u) << "eight rims of two lines, then the two lines";
  const auto& first = list.commands[16];
  const auto& second = list.commands[17];
  EXPECT_EQ(first.text, "Island");
  EXPECT_EQ(second.text, "12");
  EXPECT_EQ(first.color, label->color);
  std::vector<Vector2> offsets;
  for (size_t i = 0; i < 16; ++i) {
    const auto& rim = list.commands[i];
    ASSERT_EQ(rim.kind, UiCommandKind::Text);
    EXPECT_EQ(rim.color, label->outlineColor);
    EXPECT_EQ(rim.pixelSize, first.pixelSize);
    // A rim is matched to its line by text, which works only while the two lines differ.
    const auto& line = rim.text == "Island" ? first : second;
    const Vector2 offset = rim.origin - line.origin;
    // The diagonals are as long as the axes: about (2.12, 2.12) pixels, not (3, 3), so the rim is
    // equally wide all round.
    EXPECT_NEAR(offset.Magnitude(), 3.0f, 1e-4f) << rim.text;
    if (rim.text == "Island") offsets.push_back(offset);
  }
  // Eight offsets and eight directions, each direction found exactly once, mean that none is
  // missing or doubled. Both sides are normalized, so only the direction counts here; the length
  // was checked above.
  ASSERT_EQ(offsets.size(), 8u);
  // All around: the axes and the diagonals, each once.
  for (const Vector2 direction : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1), Vector2(1, 1),
                                  Vector2(-1, 1), Vector2(1, -1), Vector2(-1, -1)})
    EXPECT_EQ(std::count_if(offsets.begin(), offsets.end(),
                            [&](Vector2 o) { return Vector2::Distance(o.Normalized(), direction.Normalized()) < 1e-4f; }),
              1);

  // Dimmed with the text under a disabled button: the rim keeps the tint's share of each channel.
  button->interactable = false;
  Draw();
  ASSERT_EQ(list.commands.size(), 18u);
  EXPECT_EQ(list.commands[17].color, label->color * button->disabledTint);
  // The label's blue is 0 with or without the tint, so it shows no share to pass on. The expected
  // factor for blue is therefore 1 and the outline keeps its 0.3, while red, green and alpha take
  // the tint's factors.
  const Engine::Color tint = button->disabledTint;
  EXPECT_EQ(list.commands[0].color, label->outlineColor * Engine::Color(tint.r, tint.g, 1.0f, tint.a))
      << "the blue the text does not have stays as it is";

  label->outlineWidth = 0.0f;
  Draw();
  EXPECT_EQ(list.commands.size(), 2u) << "no outline, no rim";
}

TEST_F(UiDrawingTest, TheCharacterUnderAScreenPointIsTheOneDrawnThere) {
  auto* label = Add<Engine::TextLabel>({100, 200}, {300, 40});
  label->text = "Go home";
  label->fontSize = 20.0f;
  label->alignment = TextAnchor::UpperLeft;
  Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  const Vector2 origin = list.commands[0].origin;
  // Screen points count up from the bottom; the run is 40 px high from its origin down.
  const float y = 1200.0f - (origin.y + 10.0f);
  // One pixel past the advance of "G" is already inside "o", hence index 1. A point left of the
  // origin, or 45 pixels below the top of a 40-pixel line, is on no character and gives -1.
  const float g = Engine::TextMetrics::Baked().Advance(U'G', 40.0f);
  EXPECT_EQ(label->CharacterIndexAt({origin.x + 1.0f, y}), 0);
  EXPECT_EQ(label->CharacterIndexAt({origin.x + g + 1.0f, y}), 1);
  EXPECT_EQ(label->CharacterIndexAt({origin.x - 1.0f, y}), -1);
  EXPECT_EQ(label->CharacterIndexAt({origin.x + 1.0f, 1200.0f - (origin.y + 45.0f)}), -1);
}

TEST_F(UiDrawingTest, LinkTagsAreNotShownAndAPointFindsTheLinkDrawnThere) {
  auto* label = Add<Engine::TextLabel>({100, 200}, {300, 40});
  label->text = "Go <link=\"https://a.example\">home</link>";
  label->fontSize = 20.0f;
  label->alignment = TextAnchor::UpperLeft;
  Draw();
  // The plain run, the link's run in the link colour, and its underline under the link only.
  ASSERT_EQ(list.commands.size(), 3u);
  // The space before the tag stays with the plain run, so the link starts after the width of "Go "
  // including that space.
  EXPECT_EQ(list.commands[0].text, "Go ");
  EXPECT_EQ(list.commands[1].text, "home");
  const Vector2 origin = list.commands[0].origin;
  const float y = 1200.0f - (origin.y + 10.0f);
  float before = 0.0f;  // "Go " ends where the link begins
  for (char c : std::string("Go ")) before += Engine::TextMetrics::Baked().Advance(static_cast<char32_t>(c), 40.0f);
  float linkWidth = 0.0f;
  for (char c : std::string("home")) linkWidth += Engine::TextMetrics::Baked().Advance(static_cast<char32_t>(c), 40.0f);
  EXPECT_FLOAT_EQ(list.commands[1].origin.x, origin.x + before);
  EXPECT_FLOAT_EQ(list.commands[1].origin.y, origin.y);
  EXPECT_EQ(list.commands[0].color, label->color);
  EXPECT_EQ(list.commands[1].color, label->linkColor);
  const auto& underline = list.commands[2];
  ASSERT_EQ(underline.kind, Engine::UiCommandKind::Shape);
  ASSERT_EQ(underline.vertexCount, 4u);
  // The underline's first two vertices are its left and right ends, unlike an image's, whose first
  // two share the left edge.
  EXPECT_FLOAT_EQ(list.vertices[underline.firstVertex].position.x, origin.x + before);
  EXPECT_FLOAT_EQ(list.vertices[underline.firstVertex + 1].position.x, origin.x + before + linkWidth);
  EXPECT_GT(list.vertices[underline.firstVertex].position.y, origin.y + 30.0f) << "under the letters";
  EXPECT_EQ(label->LinkIndexAt({origin.x + 1.0f, y}), -1) << "plain text";
  EXPECT_EQ(label->LinkIndexAt({origin.x + before + 1.0f, y}), 0);
  EXPECT_EQ(label->LinkId(0), "https://a.example");
  EXPECT_EQ(label->LinkId(1), "");
  EXPECT_EQ(label->LinkIndexAt({origin.x + 1.0f, 1200.0f - (origin.y + 45.0f)}), -1) << "below the line";

  // A changed text is parsed again.
  label->text = "<link=x>Go</link> home";
  // There is no Draw between the new text and this query, so the query itself has to notice the
  // change. The link now covers "Go", so the point that was plain text before hits link 0. The id
  // is also accepted without quotes.
  EXPECT_EQ(label->LinkIndexAt({origin.x + 1.0f, y}), 0);
  EXPECT_EQ(label->LinkId(0), "x");
}

// The block leaves 160 pixels free across and 80 down. Centre takes half of that (100 + 80 = 180,
// 50 + 40 = 90), while right and lower take all of it (260 and 130). Here y grows downwards, so
// lower anchors have the larger y.
TEST(UiDrawListAlign, BlocksSitAtTheirAnchor) {
  const Rect box{100, 50, 200, 100};
  const Vector2 size{40, 20};
  struct Case {
    TextAnchor anchor;
    Vector2 topLeft;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, {100, 50}},    {TextAnchor::UpperCenter, {180, 50}},
                        {TextAnchor::MiddleCenter, {180, 90}}, {TextAnchor::MiddleRight, {260, 90}},
                        {TextAnchor::LowerLeft, {100, 130}},   {TextAnchor::LowerRight, {260, 130}}};
  for (const Case& c : cases) EXPECT_EQ(UiDrawList::AlignBlock(box, size, c.anchor), c.topLeft);
}

}  // namespace
