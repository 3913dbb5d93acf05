#pragma once

#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace cocos2d {

// Reference-counted base of every scene-graph object. A new object has one reference; an
// autoreleased one gives that reference up at the end of the current frame, unless somebody
// (a parent node, the director) has retained it by then.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned int referenceCount_ = 1;
};

// Releases the objects handed to `autorelease` once per frame of the main loop.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    void clear();

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

// The engine's two-step creation: construct, then initialise; an object whose initialisation
// fails is deleted, one that succeeds is autoreleased and returned.
template <typename T, typename Initialise>
T* createAndInit(Initialise&& initialise) {
    T* object = new (std::nothrow) T();
    if (object != nullptr && std::invoke(std::forward<Initialise>(initialise), *object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace cocos2d
