#pragma once

#include "support/json.h"

#include <QString>
#include <optional>

// One Socket.IO packet (protocol revision 5) as it travels inside an Engine.IO message:
// the type digit, the attachment count of binary packets, the namespace when it is not "/",
// the acknowledgement id, then the JSON data.
struct SocketIoPacket {
    enum class Type {
        Connect = 0,
        Disconnect = 1,
        Event = 2,
        Ack = 3,
        ConnectError = 4,
        BinaryEvent = 5,
        BinaryAck = 6,
    };

    Type type = Type::Event;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> id; // acknowledgement id
    Json data;                // null when the packet carries none
    int attachments = 0;      // binary packets only

    // An event of the default namespace: [name, payload...].
    [[nodiscard]] static SocketIoPacket event(const QString &name, const Json &arguments,
                                              std::optional<qint64> id = std::nullopt);
    // The event's name; "" unless the packet is an event.
    [[nodiscard]] QString eventName() const;
    // The event's arguments after its name (an array); empty unless the packet is an event.
    [[nodiscard]] Json eventArguments() const;
};

[[nodiscard]] QString encodeSocketIoPacket(const SocketIoPacket &packet);

// nullopt when the text is not a well-formed packet: unknown type, bad attachment count or id,
// data that is not JSON, or data of the wrong shape for the type (an event needs an array whose
// first element is its name).
[[nodiscard]] std::optional<SocketIoPacket> decodeSocketIoPacket(const QString &text);
