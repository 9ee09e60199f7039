/*
 * Checks when a Text component lays itself out and when it tells its listeners that its geometry
 * changed. A subclass counts finished layouts, and callbacks count or throw on notices. Reading
 * lines or quads forces a layout that is due, and a resize is picked up when the next frame is
 * stepped.
 */
#include "UiFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/Text.h"

#include <stdexcept>

using namespace Engine;

namespace {

// A subclass that follows the layout, as inline-icon widgets do.
class IconText : public Text {
public:
    int Builds = 0;
    size_t QuadsSeen = 0;

protected:
    // Runs once per finished layout, so Builds shows whether a read used the stored result or laid
    // the text out again.
    void OnLayoutBuilt(const TextLayout& layout) override {
        ++Builds;
        QuadsSeen = layout.Quads.size();
    }
};

class TextTest : public UiFixture {};

TEST_F(TextTest, GeometryNoticesAndLazyLayout) {
    auto* o = Ui("Label", Root(), {0, 0}, {300, 100});
    auto* text = o->AddComponent<IconText>();
    int notices = 0;
    auto token = text->RegisterDirtyVerticesCallback(text, [&] { ++notices; });
    text->SetText("price <quad size=30 width=1 />");
    text->SetText("price <quad size=30 width=1 />");
    EXPECT_EQ(notices, 1) << "setting the same text changes nothing";
    EXPECT_EQ(text->Builds, 0) << "laid out when needed";
    // Reading the quads triggers the first layout. The read of the lines further down reuses it.
    EXPECT_EQ(text->QuadRects().size(), 1u);
    EXPECT_EQ(text->Builds, 1);
    EXPECT_EQ(text->QuadsSeen, 1u);
    text->Lines();
    EXPECT_EQ(text->Builds, 1);

    // A new width lays the text out again in the next frame's layout pass.
    o->GetTransformAs<RectTransform>()->SetSizeDelta({40, 100});
    Step();
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(text->Builds, 2);
    EXPECT_GT(text->Lines().size(), 1u);

    text->UnregisterDirtyVerticesCallback(token);
    // The font size changes only after the callback is removed, so the count stays at 2.
    text->SetFontSize(20);
    EXPECT_EQ(notices, 2);
}

TEST_F(TextTest, ThrowingGeometryListenerIsLoggedAndLayoutGoesOn) {
    auto* a = Ui("A", Root(), {0, 0}, {300, 100});
    auto* broken = a->AddComponent<IconText>();
    // The text is set before the throwing callback is registered, so the exception first arises
    // inside a frame and not in this call.
    broken->SetText("one two three");
    broken->RegisterDirtyVerticesCallback(broken, [] { throw std::runtime_error("listener broke"); });
    auto* b = Ui("B", Root(), {0, -200}, {300, 100});
    auto* text = b->AddComponent<IconText>();
    text->SetText("four five six");
    Step();
    // The count after the first frame is the baseline, so one more build can only come from the
    // resize below.
    const int builds = text->Builds;

    a->GetTransformAs<RectTransform>()->SetSizeDelta({40, 100});
    Step();
    EXPECT_TRUE(Log::CapturedError("listener broke"));
    // The layout pass of the frames after still runs.
    b->GetTransformAs<RectTransform>()->SetSizeDelta({40, 100});
    Step();
    EXPECT_EQ(text->Builds, builds + 1);
}

} // namespace
