/*
 * Builds the small world the joystick and controller tests drive: a touch area with its stick, a
 * camera, a cable manager, a pinned cable and the character. makeJoystick makes the UI part and
 * returns its pointers, which the PlayerScene constructor copies into its members while the rig
 * loads the scene. The constructor then wires the other objects together and runs one frame, so a
 * test starts with a world that has already been stepped once.
 */
#include "PlayerScene.h"

#include "GridScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rope/RopeAttachment.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/UiManager.h"

namespace gridtest {

using engine::Vector3;

Joystick makeJoystick(engine::Scene& s) {
    Joystick j;
    engine::SceneObject& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::SceneObject& area = s.createObject("TouchArea", &canvas.transform());
    auto& areaRect = area.addComponent<engine::RectTransform>();
    // Anchors on opposite corners with no extra size stretch the area over the canvas, so a press
    // anywhere on the screen can reach the stick.
    areaRect.anchorMin = {0.0f, 0.0f};
    areaRect.anchorMax = {1.0f, 1.0f};
    areaRect.sizeDelta = {0.0f, 0.0f};
    area.addComponent<engine::Image>();
    j.stick = &area.addComponent<PlayerJoystick>();
    j.stick->handleLimit = 1.5f;
    engine::SceneObject& baseObject = s.createObject("Base", &area.transform());
    j.base = &baseObject.addComponent<engine::RectTransform>();
    j.base->sizeDelta = {200.0f, 200.0f};
    baseObject.addComponent<engine::Image>();
    // The knob is created below as a child of this hidden base, so showing or hiding the base does
    // the same to the knob.
    baseObject.setActive(false);
    engine::SceneObject& knobObject = s.createObject("Knob", &baseObject.transform());
    j.knob = &knobObject.addComponent<engine::RectTransform>();
    j.knob->sizeDelta = {80.0f, 80.0f};
    knobObject.addComponent<engine::Image>();
    j.stick->background = j.base;
    j.stick->handle = j.knob;
    return j;
}

PlayerScene::PlayerScene(engine::Vector3 start, float cameraYaw, bool withPost) {
    rig.load([&](engine::Scene& s) {
        const Joystick joystick = makeJoystick(s);
        stick = joystick.stick;
        base = joystick.base;
        knob = joystick.knob;

        s.createObject("UiManager").addComponent<UiManager>().joystick = stick;

        camera = &s.createObject("Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        camera->transform().setPosition({0.0f, 20.0f, -20.0f});
        camera->transform().setEulerAngles({40.0f, cameraYaw, 0.0f});

        // One threshold of 100 houses and one length give a fixed allowance of 20, until carry()
        // overwrites ropLengthCurrent.
        ropes = &gridtest::makeRopManager(s, gridtest::makeCableTemplate(s), {100}, {20});
        engine::SceneObject& rope = s.createObject("CarriedCable");
        cable = &rope.addComponent<engine::Rope>();
        cable->particleCount = 2;
        cableMaterial = engine::Material::create();
        cableMaterial->setColor(engine::Color{0.1f, 0.3f, 0.9f, 1.0f});
        rope.addComponent<engine::MeshRenderer>().setSharedMaterial(cableMaterial);
        // The pins stand at z = 0 and z = 30, which gives the two-particle cable its length of 30.
        // At x = -50 it is well away from the character.
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& pin = s.createObject("Pin");
            pin.transform().setPosition({-50.0f, 5.0f, 30.0f * static_cast<float>(i)});
            auto& attachment = rope.addComponent<engine::RopeAttachment>();
            attachment.target = &pin.transform();
            attachment.end =
                i == 0 ? engine::RopeAttachment::End::First : engine::RopeAttachment::End::Last;
        }

        character = &s.createObject("Character");
        character->setTag("Player");
        character->transform().setPosition(start);
        body = &character->addComponent<engine::Rigidbody>();
        body->useGravity = false;
        // Collisions can push the body but not spin it, so its heading comes from the controller's
        // turning.
        body->constraints = engine::freeze::kRotation;
        auto& capsule = character->addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.6f;
        hand = &character->addComponent<WireHandle>();
        animator = &character->addComponent<engine::Animator>();
        player = &character->addComponent<PlayerController>();
        player->wireHandle = hand;
        player->playerAnim = animator;
        marker = &s.createObject("MaxRope", &character->transform());
        marker->setActive(false);
        player->maxRopeIndicator = marker;

        if (withPost) {
            engine::SceneObject& post = s.createObject("Post");
            // Four units ahead of the default start, so a character driven along +z runs into it.
            post.transform().setPosition({0.0f, 1.0f, 9.0f});
            post.addComponent<engine::BoxCollider>();
        }
    });
    // The controller has already turned once when the constructor returns; tests that predict a
    // heading must count this step.
    rig.step();
}

}  // namespace gridtest
