#pragma once
// What level set-up asks of the coin and checkpoint collector on the level's vehicles.
// Declared here so level/ never includes missions/; `CollectCoins` implements it.
class CoinCollector {
public:
    // Copies the current level's checkpoints and starts from the first.
    virtual void SetCheckPoints() = 0;

protected:
    ~CoinCollector() = default;
};
