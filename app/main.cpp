#include "app/AppDelegate.h"
#include "engine/Application.h"

int main(int, char**) {
    int status = 0;
    {
        // The block destroys the delegate, ending its audio, once run() returns.
        velto::brevane::AppDelegate app;
        status = cocos2d::Application::getInstance()->run();
    }
    return status;
}
