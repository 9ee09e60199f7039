#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Tidewold {

// The gateway between the player's records and their encrypted files in the persistent data
// directory: compact JSON text, encrypted and committed by the engine's save-file store. A missing
// file reads as "{}"; a file that cannot be decrypted raises.
class OwnArchive {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* MajorFileName = "MajorV2.es3";
    static constexpr const char* AccountFileName = "AccountV2.es3";
    static constexpr const char* MailFileName = "MailV2.es3";

    static std::string MapMajorLoad() { return Load(MajorFileName); }
    static void MapMajorSave(const Json& mapMajor) { Save(MajorFileName, mapMajor); }
    static std::string AccountLoad() { return Load(AccountFileName); }
    static void AccountSave(const Json& account) { Save(AccountFileName, account); }
    static std::string MailLoad() { return Load(MailFileName); }
    static void MailSave(const Json& mailData) { Save(MailFileName, mailData); }

    // A record could not be read from this file: the next write of it first moves the file aside as
    // "<name>.bad-<load time>", so that a fresh record never overwrites the player's data.
    static void KeepUnreadable(const std::string& fileName);

private:
    static std::string Load(const std::string& fileName);
    static void Save(const std::string& fileName, const Json& obj);
    static void MoveAsideIfUnreadable(const std::string& fileName);
};

} // namespace Tidewold
