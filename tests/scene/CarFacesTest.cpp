// The cars of the real scene show their faces at the pump: angry at a pump nobody has plugged,
// happy with their lights on at one that is plugged.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "game/grid/CarMovement.h"
#include "game/grid/HolderPump.h"

namespace {

// A face is a child object switched on or off, so the test plays the scene frame by frame and
// watches those children.
class CarFacesTest : public testsupport::GameSceneFixture {
  protected:
    // Borrowed scene pointers; a face stays null if the car has no child of that name, which the
    // test rules out before playing on.
    struct Car {
        engine::SceneObject* object = nullptr;
        engine::SceneObject* happy = nullptr;
        engine::SceneObject* angry = nullptr;
    };

    // Takes a snapshot of the tagged cars. One that is created later is not in the list and would
    // not be watched.
    std::vector<Car> cars() {
        std::vector<engine::SceneObject*> found;
        rig.scene().findAllWithTag("car", found);
        std::vector<Car> out;
        for (engine::SceneObject* object : found) {
            Car car{object};
            engine::Transform& t = object->transform();
            for (size_t i = 0; i < t.childCount(); ++i) {
                engine::SceneObject& child = t.child(i).sceneObject();
                if (child.name() == "Happy") {
                    car.happy = &child;
                } else if (child.name() == "Angry") {
                    car.angry = &child;
                }
            }
            out.push_back(car);
        }
        return out;
    }

    // Plays on until a car beside the pump's stop shows `face`; that car, or none within the
    // time.
    template <class Face>
    const Car* stopShowing(const std::vector<Car>& all, engine::Vector3 stop, Face face,
                           double seconds) {
        // Counts 60 frames to a second, so a limit of 60 seconds plays at most 3600 frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            rig.step();
            for (const Car& car : all) {
                const engine::SceneObject* shown = face(car);
                const float near =
                    engine::Vector3::flatDistance(car.object->transform().position(), stop);
                // A car elsewhere may be showing the same face for its own reasons, so only one
                // within 3 units of the stop counts.
                if (shown != nullptr && shown->activeSelf() && near < 3.0f) {
                    // Points into the caller's vector, which must therefore outlive the result and
                    // not be resized.
                    return &car;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(CarFacesTest, AngryAtAnUnpluggedPumpHappyWithLightsOnceItIsPlugged) {
    launch();
    play();
    const std::vector<Car> all = cars();
    ASSERT_FALSE(all.empty());
    for (const Car& car : all) {
        ASSERT_NE(car.happy, nullptr);
        ASSERT_NE(car.angry, nullptr);
    }
    HolderPump* pump = rig.scene().firstComponent<HolderPump>();
    ASSERT_NE(pump, nullptr);
    // The angry half of the test depends on the pump starting out unplugged.
    ASSERT_TRUE(pump->isOpen);
    const engine::SceneObject* stopObject = nullptr;
    for (size_t i = 0; i < pump->transform().childCount(); ++i) {
        const engine::SceneObject& child = pump->transform().child(i).sceneObject();
        stopObject = child.name() == "PumpStop" ? &child : stopObject;
    }
    ASSERT_NE(stopObject, nullptr);
    const engine::Vector3 stop = stopObject->transform().position();

    const Car* angry = stopShowing(
        all, stop, [](const Car& c) { return c.angry; }, 60.0);
    ASSERT_NE(angry, nullptr) << "no car showed its angry face at the unplugged pump";
    // The two faces exclude each other: the angry one must replace the happy one, not join it.
    EXPECT_FALSE(angry->happy->activeSelf());

    // Plugged: the pump's cable is in.
    pump->isOpen = false;
    // This may be a different car from the angry one, so its parts are looked up afresh below.
    const Car* happy = stopShowing(
        all, stop, [](const Car& c) { return c.happy; }, 60.0);
    ASSERT_NE(happy, nullptr) << "no car showed its happy face at the plugged pump";
    const CarMovement* driver = happy->object->component<CarMovement>();
    ASSERT_NE(driver, nullptr);
    const auto* renderer = happy->object->component<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Lights are shown by swapping the first material, so the renderer must hold the driver's own
    // lightOn material.
    EXPECT_EQ(renderer->sharedMaterial(0), driver->lightOn) << "its lights are on";
}

}  // namespace
