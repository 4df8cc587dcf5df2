#pragma once
// The send intent of the Android bridge: an action, a MIME type and text extras, with the names the
// Android classes give them. The desktop's ShareChooser reads the same intent.
#include <map>
#include <string>
#include <string_view>

namespace yc {

class ShareIntent {
public:
    static constexpr std::string_view ACTION_SEND = "android.intent.action.SEND";
    static constexpr std::string_view EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
    static constexpr std::string_view EXTRA_TEXT = "android.intent.extra.TEXT";

    void setAction(std::string_view action) { action_ = action; }
    void setType(std::string_view type) { type_ = type; }
    void putExtra(std::string_view key, std::string_view value) { extras_[std::string(key)] = value; }

    const std::string& action() const { return action_; }
    const std::string& type() const { return type_; }
    // The extra under key, or empty.
    std::string extra(std::string_view key) const {
        const auto it = extras_.find(std::string(key));
        return it == extras_.end() ? std::string() : it->second;
    }

private:
    std::string action_, type_;
    std::map<std::string, std::string> extras_;
};

}  // namespace yc
