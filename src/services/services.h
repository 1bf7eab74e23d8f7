#pragma once
// Services of the game: the ads controller with its ad-break notice, reward dispatcher and
// mediation consent, remote settings and the analytics facade (RemoteControl) and the
// analytics handler. Includes state/ and platform/. Raises and handles no hub events.
void registerServicesClasses();
