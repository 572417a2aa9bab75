/*
 * Plays the win screen's show from one clock, time_, which restarts whenever the component is
 * enabled. onEnable() takes a snapshot of the award, the total and the ends of the coins' path,
 * and the frames after it work from those. In each late frame the coins fly before the counts are
 * written, because a landing raises landed_, which the bar's count reads in the same frame.
 */
#include "scene/screens/WinCelebration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "game/common/Extensions.h"
#include "game/common/NumberText.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SuccessCanvas.h"
#include "game/flow/UiManager.h"

namespace scene {

namespace {

// Fast at first, then slowing: halfway through the time, 0.875 of the way is done. Clamped, so a
// late t stays at 1.
float easeOut(float t) {
    const float u = 1.0f - engine::clamp01(t);
    return 1.0f - u * u * u;
}

void show(engine::RectTransform& rect, bool on) {
    if (rect.sceneObject().activeSelf() != on) {
        rect.sceneObject().setActive(on);
    }
}

}  // namespace

float WinCelebration::countSeconds() const {
    // With 8 coins: 0.35 + 7 * 0.12 + 0.55 = 1.74 seconds. The max keeps the unsigned size from
    // wrapping below zero when there are no coins.
    const float coinsDone =
        kFirstCoinSeconds +
        kCoinGapSeconds * static_cast<float>(std::max<size_t>(coins.size(), 1) - 1) +
        kFlightSeconds;
    return std::max(kCountSeconds, coinsDone);
}

void WinCelebration::onEnable() {
    time_ = 0.0f;
    landed_ = 0;
    const SuccessCanvas* screen = success.get();
    award_ = screen != nullptr ? screen->finalCoins : 0;
    // Read as already holding the award; showCounts() takes the award off again for the bar's
    // starting figure.
    total_ = UiManager::TotalCoins();
    const engine::Label* awardLabel = screen != nullptr ? screen->countAdding.get() : nullptr;
    const engine::RectTransform* fromRect =
        awardLabel != nullptr ? awardLabel->rectTransform() : nullptr;
    from_ = fromRect != nullptr ? fromRect->screenPosition() : engine::Vector2::zero();
    // With no target the coins end where they began.
    to_ = coinTarget ? coinTarget->screenPosition() : from_;
    for (const engine::Ref<engine::RectTransform>& coin : coins) {
        if (coin) {
            show(*coin, false);
        }
    }
    engine::Random& random = engine::Random::global();
    pieces_.resize(confetti.size());
    for (Piece& piece : pieces_) {
        // Heights from 0.3 to 1.3 screens: part of the confetti is in view at once and the rest
        // enters from above.
        piece.at = {random.value01(), random.range(0.3f, 1.3f)};
        piece.fall = kConfettiFall * random.range(0.5f, 1.5f);
        piece.drift = random.range(-0.05f, 0.05f);
        piece.flip = random.range(0.6f, 1.6f);
    }
    for (const engine::Ref<engine::RectTransform>& piece : confetti) {
        if (piece) {
            show(*piece, true);
        }
    }
    if (engine::VirtualCamera* camera = townCamera.get()) {
        camera->setPriority(kTownCameraPriority);
    }
    // Writes the starting figures now, so the labels need not wait for the first late frame.
    showCounts();
}

void WinCelebration::onDisable() {
    if (engine::VirtualCamera* camera = townCamera.get()) {
        camera->setPriority(0);
    }
}

void WinCelebration::onLateFrame() {
    const float delta = engine::Time::delta();
    time_ += delta;
    flyCoins();
    showCounts();
    dropConfetti(delta);
}

void WinCelebration::showCounts() {
    const SuccessCanvas* screen = success.get();
    if (engine::Label* awardLabel = screen != nullptr ? screen->countAdding.get() : nullptr) {
        const float shown = static_cast<float>(award_) * easeOut(time_ / kCountSeconds);
        // The exact award once time is up, so float rounding cannot leave the final figure short.
        const int32_t value = time_ >= kCountSeconds ? award_ : engine::floorToInt(shown);
        awardLabel->setText(NumberText::Decimal(value));
    }
    if (engine::Label* bar = coinText.get()) {
        // The bar starts without the award and takes a share of it with every coin that lands.
        const int32_t start = Extensions::ClampedSum(total_, -static_cast<int64_t>(award_));
        const int64_t count = static_cast<int64_t>(std::max<size_t>(coins.size(), 1));
        // Multiplied in 64 bits before dividing: an award of 500 with 3 of 8 coins landed gives
        // 187. The last landing shows total_ itself, so no remainder is lost.
        const int64_t share =
            static_cast<int64_t>(award_) * std::min<int64_t>(landed_, count) / count;
        const int32_t value = landed_ >= count ? total_ : Extensions::ClampedSum(start, share);
        bar->setText(NumberText::Decimal(value));
    }
}

engine::Vector2 WinCelebration::coinPath(float t) const {
    // Up from the award first, then across into the bar: a quadratic curve.
    const engine::Vector2 bend{from_.x, to_.y};
    // Halfway, the point is a quarter start, half bend and a quarter end.
    const float u = 1.0f - t;
    return from_ * (u * u) + bend * (2.0f * u * t) + to_ * (t * t);
}

void WinCelebration::flyCoins() {
    for (size_t i = 0; i < coins.size(); ++i) {
        engine::RectTransform* coin = coins[i].get();
        if (coin == nullptr) {
            continue;
        }
        const float leaves = kFirstCoinSeconds + kCoinGapSeconds * static_cast<float>(i);
        const float t = (time_ - leaves) / kFlightSeconds;
        // The landed_ test lets each coin land, and sound, only once; after a long frame several
        // may land in one pass, in index order.
        if (t >= 1.0f && landed_ <= static_cast<int>(i)) {
            landed_ = static_cast<int>(i) + 1;
            if (AudioManager* audio = AudioManager::Instance.get(); audio != nullptr) {
                if (!audio->coinSource.empty()) {
                    audio->PlayTrivialSounds(audio->coinSource[i % audio->coinSource.size()]);
                }
            }
        }
        const bool flying = t >= 0.0f && t < 1.0f;
        show(*coin, flying);
        if (flying) {
            // Smoothstep eases both ends of the flight: a quarter of the time covers about 0.16 of
            // the curve.
            coin->setScreenPosition(coinPath(t * t * (3.0f - 2.0f * t)));
        }
    }
}

void WinCelebration::dropConfetti(float delta) {
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    for (size_t i = 0; i < pieces_.size() && i < confetti.size(); ++i) {
        engine::RectTransform* rect = confetti[i].get();
        if (rect == nullptr) {
            continue;
        }
        Piece& piece = pieces_[i];
        piece.at.y -= piece.fall * delta;
        piece.at.x += piece.drift * delta;
        // Leaves just below the screen and returns 1.1 higher, just above it, so the jump is out
        // of sight.
        if (piece.at.y < -0.05f) {
            piece.at.y += 1.1f;
        }
        // Wraps sideways into 0 to 1: -0.1 becomes 0.9.
        piece.at.x -= std::floor(piece.at.x);
        rect->setScreenPosition({piece.at.x * screen.x, piece.at.y * screen.y});
        // A ribbon turning in the air: its width swings through zero and back.
        const float turn =
            std::cos(2.0f * engine::kPi * piece.flip * time_ + static_cast<float>(i));
        // The floor of 0.15 keeps a piece seen edge-on from vanishing; adding the index to the
        // angle keeps the pieces from turning in step.
        rect->setScale({std::max(std::abs(turn), 0.15f), 1.0f});
    }
}

}  // namespace scene
