/*
 * Keeps a flat list of typed parameters, each identified by the hash of its name. Setters go
 * through ForWrite, which creates a missing parameter and refuses one of another type; readers go
 * through Find and fall back to 0 or false. The overloads taking a name hash it and pass the name
 * along, so that a parameter first created by id can pick up its name later.
 */
#include "engine/visual/Animator.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

}  // namespace

// A linear search that compares hashes only, never names.
AnimatorParameter* Animator::Find(int id) {
  for (AnimatorParameter& p : parameters)
    if (p.nameHash == id) return &p;
  return nullptr;
}

const AnimatorParameter* Animator::Find(int id) const {
  for (const AnimatorParameter& p : parameters)
    if (p.nameHash == id) return &p;
  return nullptr;
}

// The pointer returned leads into the vector, so it holds only until the next parameter is added.
// Use it at once, as the setters do.
AnimatorParameter* Animator::ForWrite(int id, std::string_view name, AnimatorParameterType type) {
  AnimatorParameter* p = Find(id);
  if (!p) {
    parameters.push_back(AnimatorParameter{std::string(name), id, type});
    return &parameters.back();
  }
  // Created by id earlier; the first write that brings a name fills it in for later error
  // messages.
  if (p->name.empty() && !name.empty()) p->name = std::string(name);
  if (p->type != type) {
    Log::Error("Animator parameter '{0}' is a {1}, not a {2}",
               p->name.empty() ? Format("{0}", id) : p->name, TypeName(p->type), TypeName(type));
    return nullptr;
  }
  return p;
}

// Looks first, so declaring an existing parameter again with another type is silent, whereas
// ForWrite would log it.
void Animator::AddParameter(std::string_view name, AnimatorParameterType type) {
  if (!Find(StringToHash(name))) ForWrite(StringToHash(name), name, type);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = ForWrite(StringToHash(name), name, AnimatorParameterType::Float)) p->floatValue = value;
}
void Animator::SetFloat(int id, float value) {
  // The empty name leaves a stored name untouched and creates a nameless parameter if the id is
  // new.
  if (auto* p = ForWrite(id, {}, AnimatorParameterType::Float)) p->floatValue = value;
}
float Animator::GetFloat(int id) const {
  const auto* p = Find(id);
  return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = ForWrite(StringToHash(name), name, AnimatorParameterType::Int)) p->intValue = value;
}
void Animator::SetInteger(int id, int value) {
  if (auto* p = ForWrite(id, {}, AnimatorParameterType::Int)) p->intValue = value;
}
int Animator::GetInteger(int id) const {
  const auto* p = Find(id);
  return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = ForWrite(StringToHash(name), name, AnimatorParameterType::Bool)) p->boolValue = value;
}
void Animator::SetBool(int id, bool value) {
  if (auto* p = ForWrite(id, {}, AnimatorParameterType::Bool)) p->boolValue = value;
}
bool Animator::GetBool(int id) const {
  const auto* p = Find(id);
  return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = ForWrite(StringToHash(name), name, AnimatorParameterType::Trigger)) p->boolValue = true;
}
void Animator::SetTrigger(int id) {
  if (auto* p = ForWrite(id, {}, AnimatorParameterType::Trigger)) p->boolValue = true;
}
// Goes through ForWrite as well, so resetting an unknown trigger creates it in the cleared state.
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = ForWrite(StringToHash(name), name, AnimatorParameterType::Trigger)) p->boolValue = false;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = ForWrite(id, {}, AnimatorParameterType::Trigger)) p->boolValue = false;
}
bool Animator::IsTriggerSet(int id) const {
  const auto* p = Find(id);
  return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}
// Uses Find instead of ForWrite, so polling a trigger that does not exist neither creates it nor
// logs anything. After a true result, further calls return false until the trigger is set again.
bool Animator::ConsumeTrigger(int id) {
  AnimatorParameter* p = Find(id);
  if (!p || p->type != AnimatorParameterType::Trigger || !p->boolValue) return false;
  p->boolValue = false;
  return true;
}

bool Animator::HasParameter(int id) const { return Find(id) != nullptr; }

}  // namespace Engine
