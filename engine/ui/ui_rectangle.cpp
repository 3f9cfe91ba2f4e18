/*
 * Climbs from the object through its parents and tests each UIRectangle found there, so a canvas
 * root on the object itself wins over one further up.
 */
#include "engine/ui/ui_rectangle.h"

#include <vector>

#include "engine/core/game_object.h"

namespace Engine::UI {

UIRectangle* UIRectangle::EnclosingCanvas(const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent()) {
        std::vector<UIRectangle*> rectangles;
        t->gameObject().GetComponents(rectangles);
        for (UIRectangle* r : rectangles)
            if (r->isCanvas) return r;
    }
    return nullptr;
}

}  // namespace Engine::UI
