#pragma once
// GameObject: a scene object with an active flag, a name, a tag, a transform in a parent/child tree and an
// ordered list of components. The World owns every object; game code keeps Ref<GameObject> across frames.
#include "platform/core/ref.h"
#include "platform/core/value.h"
#include "platform/math/mathf.h"
#include "platform/math/pose.h"
#include "platform/math/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace mg {

class Component;
class World;
class ClassInfo;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    HandleId handleId() const { return id_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onCreated / onEnable of the subtree inside this call; deactivating runs onDisable and stops
    // the subtree's routines.
    void setActive(bool active);
    bool isDestroyRequested() const { return destroyRequested_; }
    std::string path() const;  // "Root/Child/Name"

    // ---- Transform ----
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    // A direct child by name, or a path of names "a/b/c" below this object.
    GameObject* findChild(std::string_view namePath) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isChildOf(const GameObject& ancestor) const;
    // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
    void setParent(GameObject* parent, bool keepWorldPose = true);

    Vec3 localPosition() const { return local_.position; }
    Quat localRotation() const { return local_.rotation; }
    Vec3 localScale() const { return local_.scale; }
    void setLocalPosition(Vec3 p) {
        local_.position = p;
        poseChanged();
    }
    void setLocalRotation(Quat r) {
        local_.rotation = glm::normalize(r);
        poseChanged();
    }
    void setLocalScale(Vec3 s) {
        local_.scale = s;
        poseChanged();
    }
    void setLocalPose(const Pose& pose) {
        local_ = pose;
        poseChanged();
    }
    const Pose& localPose() const { return local_; }

    Pose worldPose() const;
    Vec3 position() const { return worldPose().position; }
    Quat rotation() const { return worldPose().rotation; }
    Vec3 lossyScale() const { return worldPose().scale; }
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 eulerAngles() const { return mg::eulerAngles(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return mg::eulerAngles(local_.rotation); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 forward() const { return mg::forward(rotation()); }
    Vec3 up() const { return mg::up(rotation()); }
    Vec3 right() const { return mg::right(rotation()); }
    void translate(Vec3 delta, bool inOwnAxes = true);
    void rotate(Vec3 eulerDegrees, bool inOwnAxes = true);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;

    // ---- Components ----
    template <class T>
    T& addComponent();
    Component& addComponent(const ClassInfo& info);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(const ClassInfo& info) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // Calls the operation named `name` on every component of this object that has it (none having it is fine
    // unless `requireReceiver`, which logs). Does nothing on an inactive object.
    void sendMessage(std::string_view name, const Value& argument = {}, bool requireReceiver = false);

private:
    friend class World;
    friend class Component;
    Component& attach(std::unique_ptr<Component> component, const ClassInfo& info, std::uint32_t hooks);
    void refreshActiveInHierarchy(bool parentActive);
    // The local pose or the parent changed: the world poses of this object and everything under it are stale.
    void poseChanged();

    World* world_;
    HandleId id_{};
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool staged_ = false;  // a staged root counts as inactive until the world activates it
    std::size_t worldIndex_ = 0;  // position in the world's object list
    std::uint64_t sceneSerial_ = 0;  // which loaded scene owns it (0: survives scene loads)
    Pose local_{};
    // The world pose, kept until this object or one above it moves. A stale object's children are stale too, so
    // marking stops at the first one already stale.
    mutable Pose worldPose_{};
    mutable bool worldPoseStale_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

const ClassInfo& classInfoOf(const std::type_info& type, const char* fallbackName);

}  // namespace mg
