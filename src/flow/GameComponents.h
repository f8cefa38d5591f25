#pragma once

#include <filesystem>

namespace Zandrel {

class Engine;

// Makes the game's components in a fixed order, owns them and binds them to the GameEntry hub;
// Destroy tears them down in reverse. Loading content is the start-up's job: after Create the
// stores are empty.
class GameComponents {
public:
    struct Setup {
        // The folder that holds GameMain/ (the repo's assets/).
        std::filesystem::path assetsDir;
        // The settings file (DataDirectory()/settings.json unless --data-dir moves it).
        std::filesystem::path settingsFile;
        // The components that live on objects or events (entities, forms, scenes, the level
        // scene loader) are made only with an engine; data tests run without one.
        Engine* engine = nullptr;
    };

    static void Create(const Setup& setup);
    static void Destroy();
};

}  // namespace Zandrel
