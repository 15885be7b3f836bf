/*
 * Builds a full-screen card from scene objects and keeps pointers to the two parts needed later,
 * the countdown label and the Skip button. After Open, ShowSecondsLeft updates the label and
 * IsOnSkip tests a screen point against the button, until Close ends the card. Skip only runs the
 * callback given to Open; it does not close the card itself.
 */
#include "platform/sdk/VideoCard.h"

#include "platform/engine/Engine.h"
#include "platform/lang/Messages.h"
#include "platform/ui/TraceActive.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UISprite.h"

#include <cmath>
#include <string>

namespace {
template <class W>
W& AddWidget(GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
             int depthAbove) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    object.transform().SetLocalPosition({pos.x, pos.y, 0.0f});
    W& widget = object.AddComponent<W>();
    widget.width = size.x;
    widget.height = size.y;
    // The shade lands at 1000 and the labels at 1002.
    widget.depth = VideoCard::kDepth + depthAbove;
    return widget;
}

UILabel& AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                  glm::vec2 pos, float fontSize) {
    UILabel& label = AddWidget<UILabel>(parent, name, pos, {600.0f, fontSize * 1.4f}, 2);
    label.fontSize = fontSize;
    label.SetText(text);
    return label;
}
} // namespace

VideoCard::VideoCard() {
    Define("Skip", &VideoCard::Skip);
}

VideoCard& VideoCard::Open(std::function<void()> onSkip) {
    GameObject& root = Engine::Current().scene().CreateObject("VideoCard");
    // Inactive while it is put together, so the parts become active as a whole, with callback,
    // texts and button binding in place.
    root.SetActive(false);
    root.AddComponent<TraceActive>();
    VideoCard& card = root.AddComponent<VideoCard>();
    card.onSkip_ = std::move(onSkip);

    UISprite& shade = AddWidget<UISprite>(root, "VideoShade", {0.0f, 0.0f}, {4000.0f, 4000.0f}, 0);
    shade.iconSet = "ui";
    shade.SetSpriteName("rect");
    shade.SetColor(Color::FromBytes(12, 12, 16));
    shade.gameObject().AddComponent<UIModal>();
    AddLabel(root, "VideoTitle", Messages::Text("Rewarded video"), {0.0f, 120.0f}, 56.0f);
    card.countdown_ = &AddLabel(root, "VideoCountdown", "", {0.0f, 0.0f}, 96.0f);
    UILabel& skip = AddLabel(root, "SkipBtn", Messages::Text("Skip"), {0.0f, -220.0f}, 48.0f);
    card.skip_ = &skip.gameObject().AddComponent<UIButton>();
    card.skip_->Bind(card, "Skip");
    skip.gameObject().AddComponent<TraceActive>();
    root.SetActive(true);
    return card;
}

void VideoCard::Close() {
    // Cleared first, so a Skip after closing finds no callback and does nothing.
    onSkip_ = nullptr;
    gameObject().SetActive(false);
    Engine::Current().scene().Destroy(gameObject());
}

void VideoCard::ShowSecondsLeft(float seconds) {
    // Rounded up: 4.2 shows 5. The text is set only when the whole number changes, and
    // shownSeconds_ starts at -1 so that the first count is written too.
    int whole = static_cast<int>(std::ceil(seconds));
    if (whole != shownSeconds_) {
        shownSeconds_ = whole;
        countdown_->SetText(std::to_string(whole));
    }
}

bool VideoCard::IsOnSkip(glm::vec2 pixel) const {
    return !skip_->WhyNotTappable() &&
           skip_->widget()->worldRect().Contains(UICanvas::ScreenToCanvas(pixel));
}

void VideoCard::Skip() {
    if (onSkip_) {
        // Runs a copy, because the callback may call Close, which empties onSkip_ and would
        // destroy the function while it runs.
        auto skip = onSkip_;
        skip();
    }
}
