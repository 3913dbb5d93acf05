#pragma once

#include <string>

namespace cocos2d {

// What the program keeps between runs: a few settings by key, in the user's own settings.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key, bool defaultValue) const;
    void setBoolForKey(const char* key, bool value);

    // The folder where the program keeps its files between runs, made when it does not exist
    // yet, with a slash at its end.
    std::string getWritablePath() const;

private:
    UserDefault() = default;
};

}  // namespace cocos2d
