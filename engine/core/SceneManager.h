#pragma once
// The scene table (by build index and name) and scene loading. A load requested
// during a frame happens at its end, so the new scene wakes before the next frame.
// A background load never completes in the frame it starts and reports progress.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace yc {

class Scene;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load waits at progress 0.9.
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    int framesWaited_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(int buildIndex, std::string name, Builder builder);
    static void ClearSceneTable();
    static int sceneCountInBuildSettings();
    static bool HasScene(int buildIndex);
    static bool HasScene(std::string_view name);

    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
};

}  // namespace yc
