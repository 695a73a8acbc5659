/*
 * Converts Socket.IO packets to and from their text form. decodeSocketIoPacket consumes the text
 * from the front through one string_view, field by field in wire order, and hasValidData then
 * checks the data against the type. encodeSocketIoPacket writes the fields in the same order but
 * checks nothing. An event keeps its name and arguments in one JSON array, which event() builds
 * and eventName() and eventArguments() take apart.
 */
#include "services/socket_io_packet.h"

#include "support/json_text.h"

#include <string_view>

namespace {

using Type = SocketIoPacket::Type;

bool isEvent(Type type) {
    return type == Type::Event || type == Type::BinaryEvent;
}

bool isBinary(Type type) {
    return type == Type::BinaryEvent || type == Type::BinaryAck;
}

// Digits at the front of rest, consumed; nullopt when there are none or too many for an id.
std::optional<qint64> takeNumber(std::string_view &rest) {
    // Fifteen digits stay below 10^15, well inside qint64, so the sum below cannot overflow. A
    // longer run is refused as a whole, not cut off, and rest is then left as it was.
    constexpr std::size_t maxDigits = 15;
    std::size_t length = 0;
    while (length < rest.size() && rest[length] >= '0' && rest[length] <= '9')
        ++length;
    if (length == 0 || length > maxDigits)
        return std::nullopt;
    qint64 number = 0;
    for (std::size_t i = 0; i < length; ++i)
        number = number * 10 + (rest[i] - '0');
    rest.remove_prefix(length);
    return number;
}

bool hasValidData(const SocketIoPacket &packet) {
    const Json &data = packet.data;
    switch (packet.type) {
    case Type::Connect:
        return data.is_null() || data.is_object();
    case Type::Disconnect:
        return data.is_null();
    case Type::Event:
    case Type::BinaryEvent:
        // The order matters: front() is undefined on an empty array, so emptiness is tested first.
        return data.is_array() && !data.empty() && data.front().is_string();
    case Type::Ack:
    case Type::BinaryAck:
        return data.is_array();
    case Type::ConnectError:
        return data.is_object() || data.is_string();
    }
    return false;
}

} // namespace

SocketIoPacket SocketIoPacket::event(const QString &name, const Json &arguments,
                                     std::optional<qint64> id) {
    SocketIoPacket packet;
    packet.type = Type::Event;
    packet.id = id;
    // The name becomes element 0 and each argument follows it: "move" with [1,2] gives
    // ["move",1,2].
    packet.data = Json::array({toStd(name)});
    for (const Json &argument : arguments)
        packet.data.push_back(argument);
    return packet;
}

QString SocketIoPacket::eventName() const {
    if (!isEvent(type) || !data.is_array() || data.empty() || !data.front().is_string())
        return {};
    return fromStd(data.front().get<std::string>());
}

Json SocketIoPacket::eventArguments() const {
    // A non-empty name proves that data is an array with at least one element, which makes begin()
    // + 1 below valid. An event with only a name gives an empty array.
    if (eventName().isEmpty())
        return Json::array();
    return Json(data.begin() + 1, data.end());
}

QString encodeSocketIoPacket(const SocketIoPacket &packet) {
    // Fields follow each other without separators except where one is written here: event "move"
    // with argument 1 and id 12 becomes 212["move",1].
    std::string text(1, static_cast<char>('0' + static_cast<int>(packet.type)));
    if (isBinary(packet.type))
        text += std::to_string(packet.attachments) + '-';
    if (packet.nsp != QLatin1String("/"))
        text += toStd(packet.nsp) + ',';
    if (packet.id)
        text += std::to_string(*packet.id);
    QString encoded = fromStd(text);
    if (!packet.data.is_null())
        encoded += toJsonText(packet.data);
    return encoded;
}

std::optional<SocketIoPacket> decodeSocketIoPacket(const QString &text) {
    const std::string bytes = toStd(text);
    std::string_view rest(bytes);
    if (rest.empty() || rest.front() < '0' || rest.front() > '6')
        return std::nullopt;
    SocketIoPacket packet;
    packet.type = static_cast<Type>(rest.front() - '0');
    rest.remove_prefix(1);

    if (isBinary(packet.type)) {
        // In 51-["a"] the 5 is the type and the 1 the attachment count; the dash is required
        // because an id, also made of digits, may follow.
        const auto attachments = takeNumber(rest);
        if (!attachments || rest.empty() || rest.front() != '-')
            return std::nullopt;
        packet.attachments = static_cast<int>(*attachments);
        rest.remove_prefix(1);
    }
    if (!rest.empty() && rest.front() == '/') {
        // Without a comma the namespace runs to the end of the text: substr takes everything, rest
        // becomes empty, and the packet has neither id nor data.
        const std::size_t comma = rest.find(',');
        packet.nsp = fromStd(std::string(rest.substr(0, comma)));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    // Data accepted by hasValidData starts with a bracket, a brace, a quote or the n of null, so a
    // digit here can only begin an id.
    if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
        packet.id = takeNumber(rest);
        if (!packet.id)
            return std::nullopt;
    }
    if (!rest.empty()) {
        auto data = parseJson(rest);
        if (!data)
            return std::nullopt;
        packet.data = std::move(*data);
    }
    if (!hasValidData(packet))
        return std::nullopt;
    return packet;
}
