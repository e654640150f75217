// A network game in memory: this machine (the game's globals) and the other machines of
// one fake network, which send real packets through their own packet layers.
// Machine 1 hosts and plays slot 0, machine 2 plays slot 1, machine 3 has no slot;
// slot 2 is a computer player (golfer 3).
#pragma once

#include "host/net/net_transport.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "tests/fixtures/fake_transport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// Another machine: its own transport and packet layer, without the game's globals.
struct RemoteMachine {
    RemoteMachine(FakeNetwork& network, uint32_t id);
    ~RemoteMachine();
    void Send(uint32_t to, const std::vector<uint8_t>& bytes);
    // The game messages delivered to it, in order (system messages left out).
    std::vector<std::vector<uint8_t>> Drain();
    FakeTransport transport;
    NetConnection connection;
};

struct NetGameTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;

    // This machine becomes machine 2, a guest playing slot 1.
    void BecomeGuest();
    // The game messages this machine sent since the last call, each as (to, bytes).
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> TakeSent();
    // A message from machine `from` put straight into this machine's queue.
    void Arrive(uint32_t from, const std::vector<uint8_t>& bytes);
    // A destroy system message for player id with the one-byte remote data given (none
    // when data is empty).
    void ArriveDestroy(uint32_t id, const std::vector<uint8_t>& data);

    FakeNetwork network{5};
    std::unique_ptr<FakeTransport> transport;
    NetConnection connection;
    NetPlayer* local = nullptr;
    std::unique_ptr<RemoteMachine> remotes[4];  // by id; [0] unused
    size_t sentMark = 0;
};

uint32_t LocalId();
