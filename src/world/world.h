#pragma once
// The world's reactions to the hero's powers: damageable things (IDamageAble), and later
// the freezing and destruction components.
void registerWorldClasses();
