// Watching for screen and dialog changes and saving the offscreen frames as PNG files.
#include "HostScreenshots.h"

#include <cstdio>
#include <filesystem>

#include "HostWatch.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// "road map" and the top dialog's class as "road-map-LevelsDialog".
std::string showing(eng::Scene* running) {
    if (running == nullptr)
        return "nothing";
    std::string name = sceneName(*running);
    // The list is in drawing order, so its last entry is the dialog on top, and only that one goes
    // into the name.
    const std::vector<std::string> dialogs = shownDialogKinds(*running);
    if (!dialogs.empty())
        name += "-" + dialogs.back();
    for (char& c : name) {
        if (c == ' ')
            c = '-';
    }
    return name;
}

}  // namespace

std::unique_ptr<HostScreenshots> HostScreenshots::create(const std::string& folder,
                                                         const eng::Size& frame,
                                                         std::string& error) {
    // The error-code form reports failure in `failed` instead of throwing; a folder that already
    // exists is no failure.
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot make the folder " + folder + ": " + failed.message();
        return nullptr;
    }
    auto renderer = eng::render::OffscreenRenderer::create(static_cast<int>(frame.width),
                                                           static_cast<int>(frame.height), error);
    if (renderer == nullptr)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<HostScreenshots>(new HostScreenshots(folder, std::move(renderer)));
}

HostScreenshots::HostScreenshots(std::string folder,
                                 std::unique_ptr<eng::render::OffscreenRenderer> renderer)
    : folder_(std::move(folder)), renderer_(std::move(renderer)) {}

// Defined here because the header only declares OffscreenRenderer, and unique_ptr needs the whole
// type to delete it.
HostScreenshots::~HostScreenshots() = default;

// The name comparison has to come before drawFrame, which replaces the picture that a late save
// still needs. At first `shown_` is empty and `pending_` false, so the first frame saves nothing
// under an empty name.
void HostScreenshots::onFrame(const std::vector<eng::Node*>& drawList) {
    const std::string now = showing(eng::Director::instance().getRunningScene());
    if (now != shown_) {
        // The renderer still holds the last frame of what is leaving.
        if (pending_)
            save(shown_);
        shown_ = now;
        pending_ = true;
        settled_ = 0;
    } else if (pending_) {
        // With frames of 1/60 second, a picture is due after about 90 unchanged frames.
        settled_ += eng::Director::instance().getDeltaTime();
    }
    // Once a change is pictured, frames are not drawn offscreen until the name changes again.
    if (!pending_)
        return;
    renderer_->drawFrame(drawList);
    if (settled_ >= kSettleSeconds) {
        save(shown_);
        pending_ = false;
    }
}

// A change still pending is covered by this one picture, since it shows the same frame.
void HostScreenshots::finish() {
    eng::Scene* running = eng::Director::instance().getRunningScene();
    std::vector<eng::Node*> drawList;
    if (running != nullptr)
        running->visit(drawList);
    renderer_->drawFrame(drawList);
    save(showing(running));
    pending_ = false;
}

void HostScreenshots::save(const std::string& name) {
    char number[16];
    // Counting comes before writing, so a failed write leaves a gap in the numbers.
    std::snprintf(number, sizeof number, "%03d-", ++count_);
    const std::string path = (std::filesystem::path(folder_) / (number + name + ".png")).string();
    if (renderer_->savePng(path))
        std::printf("screenshot: %s\n", path.c_str());
    else
        std::fprintf(stderr, "host: cannot write %s\n", path.c_str());
}
