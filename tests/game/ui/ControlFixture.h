#pragma once
// Tasks, tweens and input running, the game's components registered, and a full-screen canvas template
// built from a snippet of objects.
#include <string>

#include "../GameFixture.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"

class ControlFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    engine::RegisterUiComponents();
    Start();
  }
  // The objects inside a canvas named "Canvas" that fills the 1080 x 1920 screen.
  engine::GameObject* Build(const std::string& _objects) {
    auto doc = engine::SceneDocument::Parse(R"(<Template><Object name="Canvas">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>)" + _objects +
                                                "</Object></Template>", "controls.xml");
    return doc->Instantiate(nullptr);
  }
};
