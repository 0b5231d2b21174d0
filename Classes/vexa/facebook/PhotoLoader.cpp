// Profile pictures: the Graph picture download, the picture files and their textures.
#include "vexa/facebook/PhotoLoader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/PngDecoder.h"
#include "engine/resources/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "vexa/facebook/GraphIds.h"
#include "vexa/utils/FileUtils.h"

namespace vexa::facebook {

PhotoLoader* PhotoLoader::_instance = nullptr;

namespace {

const char* const kFolder = "facebook-images";
const char* const kDefaultPicture = "fb-default.png";
constexpr long kOk = 200;
// The suffix goes after the whole name, so the picture "42.png" is first written as "42.png.part"
// in the same folder. Staying in one folder keeps the later rename within one file system, and
// isPhotoExist, which asks for the ".png" name, doesn't take a half-written file for a picture.
const char* const kPartialSuffix = ".part";

// Writes the picture beside its file and renames it into place, so that a write that fails
// (a full disk) leaves the earlier picture whole instead of truncated.
bool replacePicture(const std::vector<char>& bytes, const std::string& path) {
    const std::string partial = path + kPartialSuffix;
    if (!vexa::utils::FileUtils::createFile(bytes.data(), static_cast<long>(bytes.size()),
                                            partial)) {
        // A failed write can leave a truncated partial file behind; removing it gives back its
        // space.
        std::remove(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        // Logged before the clean-up, because std::remove may overwrite the errno that tells why
        // the rename failed.
        eng::log("PhotoLoader::httpCallback - cannot replace %s: %s", path.c_str(),
                 std::strerror(errno));
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace

PhotoLoader* PhotoLoader::getInstance() {
    if (_instance == nullptr)
        _instance = new PhotoLoader();
    return _instance;
}

PhotoLoader::PhotoLoader() {
    // The check takes the full path, while createDirectory takes the folder's name relative to the
    // writable folder.
    if (!eng::Files::instance().isDirectoryExist(vexa::utils::FileUtils::getDocumentPath(kFolder)))
        vexa::utils::FileUtils::createDirectory(kFolder);
}

PhotoLoader::~PhotoLoader() = default;

void PhotoLoader::setGraphHost(const std::string& host) {
    graphHost_ = host.empty() ? std::string(GraphApiHost) : host;
}

// Both the download and the readers get their path here, so the id check can't be bypassed by one
// of them. `operation` serves the log line only.
std::string PhotoLoader::photoPath(const std::string& id, const char* operation) {
    // The id comes from Facebook and becomes a file name: "../" or "/" must not leave the folder.
    if (!isPlainGraphId(id)) {
        eng::log("PhotoLoader::%s - user id refused: not letters, digits and _ only", operation);
        return "";
    }
    return vexa::utils::FileUtils::getDocumentPath(std::string(kFolder) + "/" + id + ".png");
}

void PhotoLoader::download(const std::string& id, int size) {
    // Here photoPath serves only as the id check, and logs a refusal; httpCallback builds the path
    // again when there is something to write.
    if (downloading_.count(id) != 0 || photoPath(id, "download").empty())
        return;
    eng::HttpRequest* request = eng::HttpRequest::create();
    if (request == nullptr)
        return;
    // Marked only once a request exists: httpCallback alone removes the id, so marking it before a
    // failed create would block that id for good.
    downloading_.insert(id);
    const std::string side = std::to_string(size);
    request->setRequestType(eng::HttpRequest::Type::GET);
    // A plain id needs no URL escaping. Id "42" with size 100 asks for
    // "/42/picture?width=100&height=100" on the host.
    request->setUrl(graphHost_ + "/" + id + "/picture?width=" + side + "&height=" + side);
    request->setTag(id);
    // The answer may come after its owner let the loader go; it holds the loader till then.
    retain();
    // The pointer takes over the reference retained above, and its deleter releases instead of
    // deleting. Copies of the callback share that one reference, so it is given back once, when
    // the last copy goes.
    std::shared_ptr<PhotoLoader> self(this, [](PhotoLoader* loader) { loader->release(); });
    request->setResponseCallback([self](eng::HttpClient* client, eng::HttpResponse* response) {
        self->httpCallback(client, response);
    });
    eng::HttpClient::instance().send(request);
}

void PhotoLoader::httpCallback(eng::HttpClient* /*client*/, eng::HttpResponse* response) {
    const std::string id = response->getHttpRequest()->getTag();
    // Done before any check, so that a failed or refused answer also frees the id for another
    // download.
    downloading_.erase(id);
    const std::string& error = response->getErrorBuffer();
    eng::log("%s, code = %ld, error = %s", "vexa::facebook::PhotoLoader::httpCallback",
             response->getResponseCode(), error.empty() ? "(null)" : error.c_str());
    if (response->getResponseCode() != kOk)
        return;
    const std::vector<char>& bytes = response->getResponseData();
    // An error page or a proxy's answer must not take the place of a picture.
    if (!eng::isPng(bytes.data(), bytes.size())) {
        eng::log("PhotoLoader::httpCallback - the answer for %s is not a PNG picture, not written",
                 id.c_str());
        return;
    }
    const std::string path = photoPath(id, "httpCallback");
    if (path.empty() || !replacePicture(bytes, path))
        return;
    // Announced after the rename, so a listener that calls loadTexture reads the new picture.
    PhotoLoaderEvent loaded(PhotoLoaderLoadedNotification, id);
    eng::Director::instance().getEventDispatcher().dispatchEvent(loaded);
}

bool PhotoLoader::isPhotoExist(const std::string& id) {
    const std::string path = photoPath(id, "isPhotoExist");
    return !path.empty() && vexa::utils::FileUtils::isFileExist(path);
}

eng::Texture* PhotoLoader::loadTexture(const std::string& id) {
    // A true answer also means that the id is plain, so the path below is not empty.
    if (isPhotoExist(id)) {
        const std::string path = photoPath(id, "loadTexture");
        const std::vector<std::uint8_t> bytes = eng::Files::instance().readBytes(path);
        eng::PngDecode png = eng::decodePng(bytes.data(), bytes.size());
        if (png.decoded)
            return eng::Texture::create(png.image.width, png.image.height,
                                        std::move(png.image.rgba), path);
        // An undecodable file stays on disk, and control falls through to the default picture.
        eng::log("PhotoLoader::loadTexture - cannot decode %s: %s", path.c_str(),
                 png.error.c_str());
    }
    return eng::TextureCache::instance().addImage(kDefaultPicture);
}

}  // namespace vexa::facebook
