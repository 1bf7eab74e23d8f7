list(APPEND FC_HERO_SOURCES ThirdPersonRope.cpp RopeTarget.cpp)
