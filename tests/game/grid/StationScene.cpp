/*
 * Builds the surroundings that the mover tests need for paying out income, and reads the pop-ups
 * back. makeStation wires the coin label, UI manager, station manager, pop-up template and clock
 * together and returns plain pointers to objects that belong to the scene, so a Station must not
 * be used after its scene is gone.
 */
#include "StationScene.h"

#include "GridScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/station/MoneyCanvas.h"
#include "game/station/lookAt.h"

namespace gridtest {

Station makeStation(engine::Scene& s, float startHour, int32_t income, GameState state) {
    Station st;
    engine::SceneObject& bar = s.createObject("CoinBar");
    auto& persistent = bar.addComponent<PersistentCanvas>();
    st.coins = &s.createObject("CoinText", &bar.transform()).addComponent<engine::Label>();
    persistent.coinTxt = st.coins;
    st.ui = &s.createObject("UiManager").addComponent<UiManager>();
    st.ui->allCanvas.persistent = &persistent;
    st.ui->stGame = state;

    st.popUpTemplate = &s.createObject("MoneyPopUp");
    auto& canvas = st.popUpTemplate->addComponent<MoneyCanvas>();
    canvas.moneytxt =
        &s.createObject("Text", &st.popUpTemplate->transform()).addComponent<engine::Label>();
    st.popUpTemplate->addComponent<lookAt>();
    // The template stays hidden; a delivery is expected to show its copy, not the template.
    st.popUpTemplate->setActive(false);
    // The template is not placed under this parent, so the child count is the number of copies
    // made.
    st.popUps = &s.createObject("PopUps").transform();
    st.manager = &s.createObject("Station").addComponent<UnlockManager>();
    st.manager->MoneyObj = st.popUpTemplate;
    st.manager->MoneyParent = st.popUps;
    st.manager->MoneyValue = income;
    st.clock = &makeClock(s, startHour);
    return st;
}

blendMovers& makeMover(engine::Scene& s, engine::Vector3 at, engine::Transform* parent) {
    engine::SceneObject& object = s.createObject("Mover", parent);
    object.transform().setPosition(at);
    object.addComponent<engine::Rigidbody>().isKinematic = true;
    object.addComponent<engine::SphereCollider>().radius = 0.5f;
    return object.addComponent<blendMovers>();
}

size_t popUpCount(const Station& station) {
    return station.popUps->childCount();
}

int32_t popUpMoney(const Station& station, size_t index) {
    const MoneyCanvas* canvas = station.popUps->child(index).sceneObject().component<MoneyCanvas>();
    // -1 marks a child without a MoneyCanvas; the index must be below popUpCount.
    return canvas != nullptr ? canvas->money : -1;
}

}  // namespace gridtest
