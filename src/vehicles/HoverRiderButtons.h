#pragma once
// On a hover vehicle's on-screen controls, shared by the five riders of that vehicle (one
// per hero): a button's binding names the rider operation, and only the rider in play gets it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

class HoverRiderButtons : public fc::Component {
    FC_COMPONENT(HoverRiderButtons, fc::Component)
public:
    std::vector<fc::Handle<fc::GameObject>> riders;

    void Call(std::string op);
};
