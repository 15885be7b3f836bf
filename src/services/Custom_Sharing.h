#pragma once

#include "platform/render/Image.h"
#include "platform/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

// Shares the game with other apps: an image saved in the data directory, a message with the
// store's web link, and a tenth of a second later the system's send action. The first
// image saved stays: a later share never replaces it.
class Custom_Sharing : public Cloneable<Custom_Sharing> {
public:
    static Custom_Sharing* instance;

    // Claims `instance` when empty; a copy never claims it.
    Custom_Sharing();
    Custom_Sharing(const Custom_Sharing& other) = default;
    ~Custom_Sharing() override;

    // The game's icon unless the scene gives another image.
    Image iconShare;
    std::vector<std::string> path;
    std::string message;

    void Share();
    void ShareSpecificTexture(const Image& _tex);
    // The share control: the screen as the player sees it, or the icon where nothing
    // draws.
    void ShareScreen();
    void DelayShare();
    // No file list is none at all, not an empty one.
    static void ShareAndroid(const std::string& body, const std::string& subject,
                             const std::string& url,
                             const std::optional<std::vector<std::string>>& filePaths,
                             const std::string& mimeType, bool chooser,
                             const std::string& chooserText);

private:
    void SaveImage(const Image& image);
};
