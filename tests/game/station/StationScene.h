#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Label.h"
#include "game/flow/GameState.h"
#include "game/flow/UiManager.h"
#include "game/station/UnlockManager.h"
#include "game/station/Unlocker.h"

namespace stationtest {

// Slots stand this far apart along x, so a merge slides over a known distance.
constexpr float kSlotSpacing = 10.0f;

// The parts of one slot a test looks at.
struct SlotParts {
    Unlocker* slot = nullptr;
    engine::SceneObject* lockLook = nullptr;
    engine::SceneObject* panel = nullptr;
    std::vector<engine::SceneObject*> models;
};

// A station as the scene sets it up: the flow coordinator (in play unless told otherwise),
// the manager with its two counters, the character and its follow camera, and `slotCount`
// slots in a row. Pointers are refreshed by every build, so a test may rebuild the scene to
// play a restart.
struct StationScene {
    GameState startState = GameState::Play;
    int32_t configuredIncome = 100;
    int32_t configuredVoltage = 5;

    UiManager* ui = nullptr;
    UnlockManager* manager = nullptr;
    engine::Label* income = nullptr;
    engine::Label* voltage = nullptr;
    engine::SceneObject* player = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    std::vector<SlotParts> slots;

    void build(engine::Scene& s, int slotCount) {
        ui = &s.createObject("ui").addComponent<UiManager>();
        ui->stGame = startState;
        engine::SceneObject& station = s.createObject("station");
        manager = &station.addComponent<UnlockManager>();
        income = &s.createObject("income").addComponent<engine::Label>();
        voltage = &s.createObject("voltage").addComponent<engine::Label>();
        player = &s.createObject("player");
        playerCam = &s.createObject("playerCam").addComponent<engine::VirtualCamera>();
        manager->Income = income;
        manager->Voltage = voltage;
        manager->MoneyValue = configuredIncome;
        manager->VoltageValue = configuredVoltage;
        manager->Player = player;
        manager->PlayerCam = playerCam;
        slots.clear();
        for (int i = 0; i < slotCount; ++i) {
            slots.push_back(buildSlot(s, i));
            manager->AvilableSlots.push_back(slots.back().slot);
        }
    }

    static SlotParts buildSlot(engine::Scene& s, int index) {
        SlotParts parts;
        engine::SceneObject& root = s.createObject("slot" + std::to_string(index));
        root.transform().setPosition({kSlotSpacing * static_cast<float>(index), 0.0f, 0.0f});
        parts.slot = &root.addComponent<Unlocker>();
        parts.lockLook = &s.createObject("lock", &root.transform());
        parts.panel = &s.createObject("panel", &root.transform());
        parts.panel->setActive(false);
        parts.slot->LockObj = parts.lockLook;
        parts.slot->UnlockObj = parts.panel;
        for (int level = 0; level < Unlocker::kLevelIndexCount; ++level) {
            engine::SceneObject& model =
                s.createObject("model" + std::to_string(level), &parts.panel->transform());
            parts.models.push_back(&model);
            parts.slot->Upgrades.push_back(&model);
        }
        return parts;
    }

    // Saved progress as if slot `index` had been unlocked and raised to `levelIndex`.
    static void storeUnlocked(int index, int32_t levelIndex) {
        const std::string id = std::to_string(index);
        engine::Prefs::set(id + "isUnlock", 1);
        engine::Prefs::set(id + "LevelCount", levelIndex);
    }

    // The slot indices in a manager list, front first.
    std::vector<int> indices(const std::vector<engine::Ref<Unlocker>>& list) const {
        std::vector<int> out;
        for (const engine::Ref<Unlocker>& entry : list) {
            out.push_back(indexOf(entry.get()));
        }
        return out;
    }
    int indexOf(const Unlocker* slot) const {
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].slot == slot) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Level index of the only model shown, or -1 when none or several are.
    int shownModel(int index) const {
        int shown = -1;
        for (size_t level = 0; level < slots[static_cast<size_t>(index)].models.size(); ++level) {
            if (!slots[static_cast<size_t>(index)].models[level]->activeSelf()) {
                continue;
            }
            if (shown != -1) {
                return -1;
            }
            shown = static_cast<int>(level);
        }
        return shown;
    }
};

}  // namespace stationtest
