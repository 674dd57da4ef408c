#include "table/TableSeats.h"

#include <stdexcept>
#include <string>

#include "engine/Node.h"
#include "framework/Vek_CloneMaker.h"
#include "table/PokerPlayer.h"
#include "training/Setting.h"

namespace pushfold {

namespace {

Vector3 ToVector(const TablePoint& point) {
    return {point.x, point.y, 0};
}

const TablePoint& SeatTableEntry(const Setting::SeatTable& table, int32_t playerCount, int32_t seat) {
    return table.at(playerCount).at(seat);
}

}  // namespace

PlayerMap TableSeats::Build(const Setting& setting, Node& root) {
    Node& base = root.Find("Player/Base");
    Node& parent = root.Find("Player/Parent");
    base.Hide();
    PlayerMap players;
    for (const auto& [seat, position] : Setting::playerPosition.at(setting.playerCount)) {
        Node& clone = Vek_CloneMaker::Make(base, parent);
        clone.SetName("Seat" + std::to_string(seat));
        clone.SetLocalPosition(ToVector(position));
        clone.Find("BetAmount")
            .SetLocalPosition(
                ToVector(SeatTableEntry(Setting::betAmountPosition, setting.playerCount, seat)));
        auto* player = clone.GetComponent<PokerPlayer>();
        if (player == nullptr) {
            throw std::runtime_error("the seat template Player/Base has no PokerPlayer");
        }
        players[seat] = player;
        player->Initialize(seat);
    }
    return players;
}

void TableSeats::PlaceDealerButton(const Setting& setting, Node& root) {
    root.Find("Button/DealerButton")
        .SetLocalPosition(ToVector(
            SeatTableEntry(Setting::buttonImagePosition, setting.playerCount, setting.buttonPosition)));
}

PokerPlayer& TableSeats::Get(const PlayerMap& players, int32_t seat) {
    auto it = players.find(seat);
    if (it == players.end() || it->second.Get() == nullptr) {
        throw std::out_of_range("no seat " + std::to_string(seat) + " at the table");
    }
    return *it->second;
}

SeatMap TableSeats::States(const PlayerMap& players) {
    SeatMap seats;
    for (const auto& entry : players) {
        seats[entry.first] = &Get(players, entry.first);
    }
    return seats;
}

}  // namespace pushfold
