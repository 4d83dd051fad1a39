// Application: the one delegate of the process, found by the hosts through getInstance.
#include "engine/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* gApplication = nullptr;
GLContextAttrs gAttrs;
} // namespace

Application::Application() {
    assert(!gApplication && "only one application delegate may exist");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this)
        gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    gAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return gAttrs;
}

} // namespace eng
