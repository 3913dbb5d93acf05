#include "engine/Ref.h"

#include <cassert>

#include "engine/Director.h"

namespace cocos2d {

Ref::~Ref() = default;

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
    // The pool is emptied by a frame, and an idle director runs none of its own.
    Director::getInstance()->requestFrame();
}

void AutoreleasePool::clear() {
    // Releasing may autorelease further objects; those wait for the next frame.
    std::vector<Ref*> releasing;
    releasing.swap(objects_);
    for (Ref* object : releasing) {
        object->release();
    }
}

}  // namespace cocos2d
