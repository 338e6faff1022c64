#include "game/ui/PanelManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/InputBlock.h"
#include "game/core/TransitionManager.h"
#include "game/ui/Extensions.h"

// Sections: the stack, building and closing panels, the moves, the back key.
//
// Every move holds an InputBlock for its whole run and leaves the stack whole on every way out: a panel
// that cannot be built (its template has no panel, its InitializePanel fails, it is destroyed while it
// opens) is destroyed and its entry dropped, and the panel it was to cover is shown again; a panel whose
// ClosePanel fails is destroyed all the same.

namespace game {
namespace {

std::string WhatOf(const std::exception_ptr& _failure) {
  try {
    std::rethrow_exception(_failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "a failure that is not a std::exception";
  }
}

}  // namespace

// ---- the stack ----

void PanelManager::Awake() {
  if (!SingletonAwake()) return;
  stack.clear();
  OnBack = nullptr;
}

int PanelManager::Count() { return Instance() ? int(Instance()->stack.size()) : 0; }

FullscreenPanel* PanelManager::LivePanel() {
  PanelManager* m = Instance();
  if (!m) return nullptr;
  // A panel that finished closing stays a child until the end of the frame; it is no longer live.
  for (engine::GameObject* child : m->Owner()->Children())
    if (!child->IsDestroying()) return child->GetComponent<FullscreenPanel>();
  return nullptr;
}

bool PanelManager::TopIs(const Entry& _entry) {
  PanelManager* m = Instance();
  return m && !m->stack.empty() && m->stack.back() == _entry;
}

void PanelManager::ReplaceTop(const Template& _template, const std::shared_ptr<FullscreenPanelData>& _data) {
  if (PanelManager* m = Instance()) {
    if (!m->stack.empty()) m->stack.pop_back();
    m->stack.emplace_back(_template, _data);
  }
}

// ---- building and closing panels ----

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

engine::Task<FullscreenPanel*> PanelManager::Build(Template _template, std::shared_ptr<FullscreenPanelData> _data) {
  engine::Ref<FullscreenPanel> panel;
  std::exception_ptr failure;
  try {
    FullscreenPanel* made = Instantiate(_template);
    panel = engine::Ref<FullscreenPanel>(made);
    co_await made->Initialize(_data);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Half-built: it may show its authored content and catch touches, so it goes at once.
    if (FullscreenPanel* p = panel.Get()) engine::GameObject::DestroyImmediate(p->Owner());
    std::rethrow_exception(failure);
  }
  co_return panel.Get();
}

engine::Task<> PanelManager::CloseCovered(engine::Ref<FullscreenPanel> _old) {
  FullscreenPanel* old = _old.Get();
  if (!old) co_return;
  std::string path = old->Owner()->Path();
  // The new panel is shown; the one that went is destroyed whatever its ClosePanel did, so its failure is
  // its own and the move goes on.
  try {
    co_await old->Close(true);
  } catch (...) {
    engine::Log::Error(Extensions::Color(path, "cyan") + " failed while closing: " + WhatOf(std::current_exception()));
  }
}

engine::Task<> PanelManager::ShowAgain(engine::Ref<FullscreenPanel> _panel) {
  FullscreenPanel* p = _panel.Get();
  if (!p || p->IsClosing()) co_return;
  co_await p->Fade(0, 1, FullscreenPanel::FADE_TIME);
  if (FullscreenPanel* still = _panel.Get()) still->SetBackgroundIgnoresParentGroups(false);
}

// ---- the moves ----

engine::Task<FullscreenPanel*> PanelManager::AddPanel(Template _template) {
  auto data = std::make_shared<FullscreenPanelData>();
  data->EnableBackground = true;
  co_return co_await AddPanel(std::move(_template), data);
}

engine::Task<FullscreenPanel*> PanelManager::AddPanel(Template _template, std::shared_ptr<FullscreenPanelData> _data) {
  // A missing template fails before anything is blocked, so input never stays locked behind it.
  if (!_template) throw std::runtime_error("AddPanel was given no template");
  if (!_data) _data = std::make_shared<FullscreenPanelData>();
  PanelManager* m = Instance();
  if (!m) throw std::runtime_error("there is no panel manager");
  InputBlock block;
  // Over a live panel: a copy of its entry, which the transition replaces, so the entry of the panel that
  // was live stays below. On an empty stack: the new entry itself.
  const bool over = !m->stack.empty();
  Entry pushed = over ? m->stack.back() : Entry{_template, _data};
  m->stack.push_back(pushed);
  OnCountChanged.Raise();
  FullscreenPanel* panel = nullptr;
  std::exception_ptr failure;
  try {
    if (over)
      panel = co_await TransitionPanelInto(_template, _data);
    else
      panel = co_await Build(_template, _data);
  } catch (...) {
    failure = std::current_exception();
  }
  block.Renew();
  if (!panel && TopIs(pushed)) {
    // No panel came of it: the entry pushed for it goes again.
    Instance()->stack.pop_back();
    OnCountChanged.Raise();
  }
  block.Release();
  if (failure) std::rethrow_exception(failure);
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
  InputBlock block;
  engine::Ref<FullscreenPanel> old(LivePanel());
  if (FullscreenPanel* o = old.Get()) {
    o->SetBackgroundIgnoresParentGroups(true);
    co_await o->Fade(1, 0, FullscreenPanel::FADE_TIME);
  }
  _data->EnableBackground = false;
  FullscreenPanel* built = nullptr;
  std::exception_ptr failure;
  try {
    built = co_await Build(_template, _data);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!built) {
    // The move did not happen: the panel that was live comes back as it was.
    co_await ShowAgain(old);
    if (failure) std::rethrow_exception(failure);
    co_return nullptr;
  }
  engine::Ref<FullscreenPanel> fresh(built);
  ReplaceTop(_template, _data);
  co_await CloseCovered(old);
  if (FullscreenPanel* f = fresh.Get()) f->SetBackgroundEnabled(true);
  co_return fresh.Get();
}

engine::Task<> PanelManager::PopPanel() {
  PanelManager* m = Instance();
  if (!m || m->stack.empty()) co_return;
  InputBlock block;
  m->stack.pop_back();
  engine::Ref<FullscreenPanel> old(LivePanel());
  std::exception_ptr failure;
  if (!m->stack.empty()) {
    if (FullscreenPanel* o = old.Get()) {
      o->SetBackgroundIgnoresParentGroups(true);
      co_await o->Fade(1, 0, FullscreenPanel::FADE_TIME);
    }
    // Uncovers the highest entry that can be rebuilt; one that cannot is dropped, so going back always
    // leaves the broken panel behind.
    bool uncovered = false;
    while (!uncovered) {
      PanelManager* pm = Instance();
      if (!pm || pm->stack.empty()) break;
      auto [tmpl, data] = pm->stack.back();
      data->EnableBackground = false;
      FullscreenPanel* built = nullptr;
      try {
        built = co_await Build(tmpl, data);
      } catch (...) {
        if (!failure)
          failure = std::current_exception();
        else
          engine::Log::Error("A panel could not be rebuilt: " + WhatOf(std::current_exception()));
      }
      if (built) {
        uncovered = true;
        engine::Ref<FullscreenPanel> fresh(built);
        co_await CloseCovered(old);
        if (FullscreenPanel* f = fresh.Get()) f->SetBackgroundEnabled(true);
      } else if (TopIs({tmpl, data})) {
        Instance()->stack.pop_back();
      }
    }
    if (!uncovered) co_await CloseCovered(old);  // nothing below could be shown
  } else if (FullscreenPanel* o = old.Get()) {
    try {
      co_await o->Close(false);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  block.Renew();
  OnCountChanged.Raise();
  block.Release();
  if (failure) std::rethrow_exception(failure);
}

engine::Task<> PanelManager::RemovePanel(std::shared_ptr<FullscreenPanelData> _data) {
  PanelManager* m = Instance();
  if (!m || !_data) co_return;
  if (!m->stack.empty() && m->stack.back().second == _data) {
    co_await PopPanel();
    co_return;
  }
  auto it = std::find_if(m->stack.begin(), m->stack.end(), [&](const Entry& _e) { return _e.second == _data; });
  if (it == m->stack.end()) co_return;
  m->stack.erase(it);
  OnCountChanged.Raise();
}

// ---- the back key ----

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
