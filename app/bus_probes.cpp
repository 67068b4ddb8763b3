#include "bus_probes.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// How long each bus has to answer its first requests: together well under a second.
constexpr auto SessionBusTime = std::chrono::milliseconds(400);
constexpr auto AccessibilityBusTime = std::chrono::milliseconds(500);

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

struct MessageReleaser {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageReleaser>;

struct PendingReleaser {
    void operator()(DBusPendingCall* pending) const { dbus_pending_call_unref(pending); }
};
using Pending = std::unique_ptr<DBusPendingCall, PendingReleaser>;

int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// A method call and its answer, within the time left. libdbus's own blocking calls wait without end
// while the bus has not finished the handshake, so the connection is run here, a step at a time.
struct Reply {
    BusAnswer answer;
    Message message;
};

// Queues a call; it goes out with the handshake, or after the calls queued before it. Empty when it
// could not be queued.
Pending send(DBusConnection* connection, Clock::time_point deadline, const char* destination, const char* path,
             const char* interface, const char* method, bool autoStart = true)
{
    const Message call(dbus_message_new_method_call(destination, path, interface, method));
    if (!call)
        return nullptr;
    dbus_message_set_auto_start(call.get(), autoStart ? TRUE : FALSE);
    DBusPendingCall* sent = nullptr;
    if (!dbus_connection_send_with_reply(connection, call.get(), &sent, millisecondsUntil(deadline)))
        return nullptr;
    return Pending(sent);
}

Reply awaitReply(DBusConnection* connection, Clock::time_point deadline, const Pending& pending)
{
    if (!pending)
        return {BusAnswer::Unreachable, nullptr};
    while (!dbus_pending_call_get_completed(pending.get())) {
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            dbus_pending_call_cancel(pending.get());
            return {BusAnswer::Silent, nullptr};
        }
        if (!dbus_connection_read_write_dispatch(connection, left))
            return {BusAnswer::Unreachable, nullptr};
    }
    Message reply(dbus_pending_call_steal_reply(pending.get()));
    if (!reply)
        return {BusAnswer::Unreachable, nullptr};
    if (dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_ERROR) {
        const char* error = dbus_message_get_error_name(reply.get());
        return {error && std::strcmp(error, DBUS_ERROR_NO_REPLY) == 0 ? BusAnswer::Silent : BusAnswer::Unreachable, nullptr};
    }
    return {BusAnswer::Answered, std::move(reply)};
}

// Opens a private connection and says Hello, the first request every bus answers. The connection is
// empty where it could not be opened.
std::pair<Connection, Pending> openAndGreet(const std::string& address, Clock::time_point deadline)
{
    DBusError error;
    dbus_error_init(&error);
    Connection connection(dbus_connection_open_private(address.c_str(), &error));
    dbus_error_free(&error);
    if (!connection)
        return {nullptr, nullptr};
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    Pending hello = send(connection.get(), deadline, DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
    return {std::move(connection), std::move(hello)};
}

SessionBusLook lookAtSessionBus(const std::string& address)
{
    const auto deadline = Clock::now() + SessionBusTime;
    const auto [connection, hello] = openAndGreet(address, deadline);
    if (!connection)
        return {BusAnswer::Unreachable, BusAnswer::Unreachable, {}};
    // The launcher's address is asked in the same flight as Hello, which the bus answers first. Only a
    // launcher that runs is asked: asking with auto-start would start one.
    const Pending where = send(connection.get(), deadline, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", false);
    SessionBusLook look{awaitReply(connection.get(), deadline, hello).answer, BusAnswer::Unreachable, {}};
    if (look.bus != BusAnswer::Answered)
        return look;
    const Reply reply = awaitReply(connection.get(), deadline, where);
    look.launcher = reply.answer;
    const char* accessibilityAddress = nullptr;
    if (reply.answer == BusAnswer::Answered &&
        dbus_message_get_args(reply.message.get(), nullptr, DBUS_TYPE_STRING, &accessibilityAddress, DBUS_TYPE_INVALID))
        look.accessibilityAddress = accessibilityAddress;
    return look;
}

BusAnswer lookAtAccessibilityBus(const std::string& address)
{
    const auto deadline = Clock::now() + AccessibilityBusTime;
    const auto [connection, hello] = openAndGreet(address, deadline);
    return connection ? awaitReply(connection.get(), deadline, hello).answer : BusAnswer::Unreachable;
}

} // namespace

BusProbes busProbes(const std::string& accessibilityBusOnDisplay)
{
    BusProbes probes;
    probes.sessionBus = lookAtSessionBus;
    probes.accessibilityBus = lookAtAccessibilityBus;
    probes.accessibilityAddressOnDisplay = [accessibilityBusOnDisplay] { return accessibilityBusOnDisplay; };
    return probes;
}
