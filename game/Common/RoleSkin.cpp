/*
 * Builds a role's model from a row of the skin table and supplies it to the appearance base. Init
 * finds the row by role and skin index and loads its assets; InitSkinIndex replaces the old model,
 * refreshes the renderer cache and applies the controller, material and texture. The animator it
 * returns goes back to the caller, which has to pass it to the animation driver.
 */
#include "Common/RoleSkin.h"

#include "Common/RendererAnim.h"
#include "Common/ResourceManager.h"
#include "EngineUtilities/ComponentExt.h"
#include "UtilityShared/GameDebug.h"
#include "engine/core/ReflectionJson.h"
#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(RoleSkin) {
  ENGINE_FIELD(RoleId);
  ENGINE_FIELD(m_CurSkinModel);
  ENGINE_FIELD(m_CurSkinIndex);
  ENGINE_FIELD(m_ToSetMatRenderers);
}

namespace {

// A row may leave a path empty: there is nothing to load then, and nothing worth an error line.
template <class T>
auto LoadUnlessEmpty(const std::string& path) {
  return path.empty() ? ResourceManager::Loaded<T>{} : ResourceManager::Load<T>(path);
}

}  // namespace

void RoleSkin::Awake() {
  RoleAppearenceBase::Awake();
  // Until a skin is chosen, the first child counts as the model, so InitSkinIndex will remove it
  // like any earlier skin.
  m_CurSkinModel = node()->GetChild(0);
}

engine::Node* RoleSkin::Model() { return m_CurSkinModel ? m_CurSkinModel.get() : node()->GetChild(0); }

RendererAnim* RoleSkin::rendererAnim() {
  if (!_mRendererAnim) _mRendererAnim = GetOrAddComponent<RendererAnim>(node());
  return _mRendererAnim.get();
}

// The table is loaded and parsed anew on each call. A missing or unreadable table gives an empty
// collection, which callers see as a row not found.
SkinConfigDataCollection RoleSkin::SkinConfigsDataCollection() {
  auto text = engine::resources::Load<engine::TextAsset>(kSkinTablePath);
  if (!text) {
    GameDebug::LogError(std::string("read Error:no text resource ") + kSkinTablePath);
    return {};
  }
  std::string error;
  auto table = SkinConfigDataCollection::Parse(text->text, error);
  if (!table) {
    GameDebug::LogError("read Error:" + error);
    return {};
  }
  // Moves the parsed table out instead of copying all its rows.
  return std::move(*table);
}

std::shared_ptr<SkinConfigData> RoleSkin::GetSkinProviderData(int roleId, int skinIndex) {
  SkinConfigDataCollection table = SkinConfigsDataCollection();
  const SkinConfigData* row = table.Find(roleId, skinIndex);
  // The row is copied because table is local and a pointer into it would dangle after the return.
  return row ? std::make_shared<SkinConfigData>(*row) : nullptr;
}

engine::Animator* RoleSkin::Init(int role, int _skinIndex) {
  // Both values are stored before the lookup, so they name the requested skin even if it has no
  // row.
  m_CurSkinIndex = _skinIndex;
  RoleId = role;
  auto row = GetSkinProviderData(role, _skinIndex);
  if (!row) {
    GameDebug::LogError("skinprovider null role:" + std::to_string(role) + "  skinindex:" + std::to_string(_skinIndex));
    // Leaves before InitSkinIndex, so the old model stays in place when the row is missing. When
    // the row exists but its model does not load, the old model is still removed.
    return nullptr;
  }
  GameDebug::LogError("Init _skinIndex:" + std::to_string(_skinIndex));
  auto model = LoadUnlessEmpty<engine::Node>(row->skinModelPath);
  if (!model) GameDebug::LogError("model == null path:" + row->skinModelPath);
  return InitSkinIndex(model, LoadUnlessEmpty<engine::Material>(row->materialPath),
                       LoadUnlessEmpty<engine::Texture2D>(row->texPath),
                       LoadUnlessEmpty<engine::AnimatorOverrideController>(row->animControllerPath));
}

engine::Animator* RoleSkin::InitSkinIndex(
    const Prefab<engine::Node>& model, const std::shared_ptr<engine::Material>& mat,
    const std::shared_ptr<engine::Texture2D>& tex,
    const std::shared_ptr<engine::AnimatorOverrideController>& animatorController) {
  if (m_CurSkinModel) {
    world().Destroy(m_CurSkinModel.get());
    // Cleared at once so that the early returns below do not leave a reference to the destroyed
    // model.
    m_CurSkinModel = nullptr;
  }
  if (!model) {
    GameDebug::LogError("model == null");
    return nullptr;
  }
  engine::Node* skin = model.Instantiate(node());
  if (!skin) {
    GameDebug::LogError("model == null");
    return nullptr;
  }
  m_CurSkinModel = skin;
  skin->transform()->SetLocalPosition(engine::Vector3(0.0f));
  // Awake and the fallback in Model() take child 0 as the model, so the skin has to come first
  // among the children.
  skin->transform()->SetAsFirstSibling();
  // The looks work on the cached renderers: those of the old model are gone with it.
  CacheActiveRenderers();

  engine::Animator* animator = skin->GetComponent<engine::Animator>();
  // A skin without an override keeps the model's own controller: none at all would freeze it.
  if (animator && animatorController) animator->SetController(animatorController);
  // Without a material the model keeps its own, and tex is not applied either.
  if (!mat) return animator;

  std::vector<engine::Renderer*> targets;
  // Authored names limit the material to certain parts; an empty list means every active renderer
  // of the skin.
  if (!m_ToSetMatRenderers.empty()) {
    for (const auto& name : m_ToSetMatRenderers) {
      engine::Transform* child = FindInChild(transform(), name);
      // A name that is not found, or a node without a renderer, adds null, which the loop below
      // skips.
      targets.push_back(child ? child->node()->GetComponent<engine::Renderer>() : nullptr);
    }
  } else {
    targets = skin->GetComponentsInChildren<engine::Renderer>(false);
  }
  for (engine::Renderer* r : targets) {
    if (!r) continue;
    r->SetMaterial(mat);
    r->material()->SetMainTexture(tex);
  }
  return animator;
}

// Asks the model anew instead of using m_Renders, so it reflects which nodes are active now.
std::vector<engine::Renderer*> RoleSkin::GetAllRenderers() {
  if (!m_CurSkinModel) return {};
  return m_CurSkinModel->GetComponentsInChildren<engine::Renderer>(false);
}

// Searches depth first and tests trans itself before its children, so the first match in child
// order wins. Inactive children are skipped with all below them: if a hidden part and a later
// visible part both hold a "Body", the visible one is returned.
engine::Transform* RoleSkin::FindInChild(engine::Transform* trans, const std::string& name) {
  if (!trans) return nullptr;
  if (trans->node()->name() == name) return trans;
  for (const auto& child : trans->node()->children()) {
    if (!child->activeInHierarchy()) continue;
    if (engine::Transform* found = FindInChild(child->transform(), name)) return found;
  }
  return nullptr;
}

// Brings back full white after OnBattleInvisiableStatus or a fade has taken the colour to zero
// alpha. It covers every material of a renderer, not just the first.
void RoleSkin::SetSkinVisisable() {
  for (engine::Renderer* r : GetAllRenderers())
    for (const auto& mat : r->materials())
      if (mat) mat->SetColor(engine::Color(1, 1, 1, 1));
}

void RoleSkin::OnFadeOutAnim(std::function<void()> onEnd, float durationTime) {
  // The menu look is applied first, so the fade runs on its shader.
  OnRoleShowStatus();
  const int color = engine::Material::PropertyToID("_Color");
  for (engine::Renderer* r : GetAllRenderers())
    rendererAnim()->ColorAnim(r, color, engine::Color(1, 1, 1, 0), durationTime, onEnd);
}

void RoleSkin::OnRoleAppearAnim(std::function<void()> onEnd) {
  (void)onEnd;
  OnRoleShowStatus();
}
