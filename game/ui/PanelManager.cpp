#include "game/ui/PanelManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/TransitionManager.h"

namespace game {
namespace {

void Block(bool _on) {
  GameManager::BlockKeys = _on;
  GameManager::SetBlockClicks(_on);
}

}  // namespace

void PanelManager::Awake() {
  if (!SingletonAwake()) return;
  stack.clear();
  OnBack = nullptr;
}

int PanelManager::Count() { return Instance() ? int(Instance()->stack.size()) : 0; }

FullscreenPanel* PanelManager::LivePanel() {
  PanelManager* m = Instance();
  if (!m || m->Owner()->ChildCount() == 0) return nullptr;
  return m->Owner()->GetChild(0)->GetComponent<FullscreenPanel>();
}

FullscreenPanel* PanelManager::Instantiate(const Template& _template) {
  PanelManager* m = Instance();
  if (!m) throw std::runtime_error("there is no panel manager");
  engine::GameObject* o = _template->Instantiate(m->Owner());
  auto* panel = o->GetComponent<FullscreenPanel>();
  if (!panel) {
    engine::GameObject::DestroyImmediate(o);
    throw std::runtime_error("template '" + _template->RootName() + "' has no panel on its root");
  }
  return panel;
}

engine::Task<FullscreenPanel*> PanelManager::AddPanel(Template _template) {
  auto data = std::make_shared<FullscreenPanelData>();
  data->EnableBackground = true;
  co_return co_await AddPanel(std::move(_template), data);
}

engine::Task<FullscreenPanel*> PanelManager::AddPanel(Template _template, std::shared_ptr<FullscreenPanelData> _data) {
  // A missing template fails before anything is blocked, so input never stays locked behind it.
  if (!_template) throw std::runtime_error("AddPanel was given no template");
  if (!_data) _data = std::make_shared<FullscreenPanelData>();
  Block(true);
  FullscreenPanel* panel = nullptr;
  if (Count() > 0) {
    Instance()->stack.push_back(Instance()->stack.back());
    OnCountChanged.Raise();
    panel = co_await TransitionPanelInto(_template, _data);
  } else {
    panel = Instantiate(_template);
    engine::Ref<FullscreenPanel> ref(panel);
    Instance()->stack.emplace_back(_template, _data);
    OnCountChanged.Raise();
    co_await panel->Initialize(_data);
    panel = ref.Get();
  }
  Block(false);
  co_return panel;
}

engine::Task<FullscreenPanel*> PanelManager::TransitionPanelInto(Template _template) {
  co_return co_await TransitionPanelInto(std::move(_template), std::make_shared<FullscreenPanelData>());
}

engine::Task<FullscreenPanel*> PanelManager::TransitionPanelInto(Template _template,
                                                                 std::shared_ptr<FullscreenPanelData> _data) {
  if (Count() == 0) co_return nullptr;
  if (!_template) throw std::runtime_error("TransitionPanelInto was given no template");
  if (!_data) _data = std::make_shared<FullscreenPanelData>();
  Block(true);
  engine::Ref<FullscreenPanel> old(LivePanel());
  if (old) {
    old->SetBackgroundIgnoresParentGroups(true);
    co_await old->Fade(1, 0, FullscreenPanel::FADE_TIME);
  }
  _data->EnableBackground = false;
  engine::Ref<FullscreenPanel> fresh(Instantiate(_template));
  co_await fresh->Initialize(_data);
  if (old) co_await old->Close(true);
  if (fresh) fresh->SetBackgroundEnabled(true);
  if (PanelManager* m = Instance()) {
    if (!m->stack.empty()) m->stack.pop_back();
    m->stack.emplace_back(_template, _data);
  }
  Block(false);
  co_return fresh.Get();
}

engine::Task<> PanelManager::PopPanel() {
  PanelManager* m = Instance();
  if (!m || m->stack.empty()) co_return;
  Block(true);
  m->stack.pop_back();
  if (!m->stack.empty()) {
    auto [tmpl, data] = m->stack.back();
    co_await TransitionPanelInto(tmpl, data);
  } else if (FullscreenPanel* live = LivePanel()) {
    co_await live->Close(false);
  }
  OnCountChanged.Raise();
  Block(false);
}

void PanelManager::Update() {
  if (engine::Input::BackKeyDown() && !GameManager::BlockKeys) OnBackKey();
}

void PanelManager::OnBackKey() {
  if (OnBack) {
    OnBack();
    return;
  }
  if (Count() > 0) {
    AudioManager::PlaySFX("Click Panels").Forget();
    PopPanel().Forget();
    return;
  }
  std::string scene = TransitionManager::CurrentSceneName();
  auto load = [](const std::string& _name) {
    AudioManager::PlaySFX("Click UI").Forget();
    TransitionManager::LoadScene(_name, true, false).Forget();
  };
  auto session = GameManager::Session;
  if (scene == "LS Looks" || scene == "LS Events") {
    load("Mode Select");
  } else if (scene == "Makeup") {
    load(std::string("LS ") + std::string(ToString(session ? session->Type : GameType::Looks)));
  } else if (scene == "Dressup") {
    if (session) session->Scene = GameSceneType::Makeup;
    load("Makeup");
  } else if (scene == "End Screen") {
    if (session) session->Scene = GameSceneType::Dressup;
    load("Dressup");
  } else {
    engine::Application::Quit();
  }
}

}  // namespace game
