#include "services/Custom_Sharing.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/lang/Messages.h"
#include "platform/log/Debug.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/storage/RegularFile.h"
#include "services/Custom_Ostra.h"
#include "services/GameIcon.h"

Custom_Sharing* Custom_Sharing::instance = nullptr;

namespace {
constexpr int kIconSize = 256;

std::string RateHttpLink() {
    Custom_Ostra* facade = Custom_Ostra::instance();
    return facade != nullptr ? facade->GetRateHttpLink() : std::string();
}
} // namespace

Custom_Sharing::Custom_Sharing() {
    InstanceSlot::Claim(instance, *this);
    Define("DelayShare", &Custom_Sharing::DelayShare);
    Define("ShareScreen", &Custom_Sharing::ShareScreen);
}

Custom_Sharing::~Custom_Sharing() {
    InstanceSlot::Release(instance, *this);
}

// Drawn at the first share, not at every start.
void Custom_Sharing::Share() {
    if (iconShare.rgba.empty()) {
        iconShare = GameIcon::Draw(kIconSize);
    }
    ShareSpecificTexture(iconShare);
}

void Custom_Sharing::ShareScreen() {
    if (std::optional<Image> frame = Engine::Current().ReadFrame()) {
        ShareSpecificTexture(*frame);
    } else {
        Share();
    }
}

void Custom_Sharing::ShareSpecificTexture(const Image& _tex) {
    SaveImage(_tex);
    message = Messages::Format("Awesome Puzzle game. Try it! %s", {RateHttpLink()});
    Invoke("DelayShare", 0.1f);
}

// The image is encoded only when it is to be saved: a frame takes a moment, and a saved
// image stays. An error of the encoding or the write ends the share, as the engine logs it.
void Custom_Sharing::SaveImage(const Image& image) {
    const std::filesystem::path& folder = Application::persistentDataPath();
    if (folder.empty()) {
        path.clear();
        Debug::Log("no data directory: the shared image is not saved");
        return;
    }
    const std::filesystem::path file = folder / "screenshot.png";
    path = {file.string()};
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        RegularFile::Create(file, image.EncodePng(), 0644);
    }
}

void Custom_Sharing::DelayShare() {
    ShareAndroid(message, Engine::Current().services().appInfo().ProductName(), RateHttpLink(),
                 path, "text/html", false, Messages::Text("Select sharing app"));
}

// With a link, the link is what the message brings along and the files are left out.
void Custom_Sharing::ShareAndroid(const std::string& body, const std::string& subject,
                                  const std::string& url,
                                  const std::optional<std::vector<std::string>>& filePaths,
                                  const std::string& mimeType, bool chooser,
                                  const std::string& chooserText) {
    SendAction::Intent intent{subject, body, mimeType, {}, chooser, chooserText};
    if (!url.empty()) {
        intent.stream.push_back(url);
    } else if (filePaths) {
        for (const std::string& file : *filePaths) {
            intent.stream.push_back("file://" + file);
        }
    }
    Engine::Current().services().send().Send(intent);
}
