#pragma once
// Methods that may be called by name (delayed calls, SendMessage, BroadcastMessage).
// Each behaviour class lists them in one table:
//
//   std::span<const MessageEntry> Shooter::Messages() const {
//       static constexpr MessageEntry table[] = {YC_MESSAGE(Shooter, DeviceVibrate), ...};
//       return table;
//   }
#include <span>
#include <string_view>

namespace yc {

class Behaviour;

struct MessageEntry {
    std::string_view name;
    void (*call)(Behaviour&);
};

template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)()> {
    using type = C;
};

template <auto Method>
void CallMessage(Behaviour& target) {
    using C = typename MemberOf<decltype(Method)>::type;
    (static_cast<C&>(target).*Method)();
}

const MessageEntry* FindMessage(std::span<const MessageEntry> table, std::string_view name);

}  // namespace yc

#define YC_MESSAGE(Class, Method) \
    ::yc::MessageEntry { #Method, &::yc::CallMessage < &Class::Method> }
