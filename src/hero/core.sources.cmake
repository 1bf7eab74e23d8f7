list(APPEND FC_HERO_SOURCES ThirdPersonController.cpp ThirdPersonLocomotion.cpp
    ThirdPersonHealth.cpp PlayerHealth.cpp LateCall.cpp)
