/*
 * Starts COM and sets the process-wide hooks; no player is constructed here, as each later call of
 * a maker creates a new one.
 */
#include "movie/RealPlayers.h"

#include <memory>

#include "movie/CDSWindowed.h"
#include "movie/CDSWindowless.h"
#include "movie/PlayerFactory.h"
#include "platform/core/PostMessage.h"
#include "platform/media/Com.h"
#include "platform/media/MediaSettings.h"

void InstallRealPlayers() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  SetNotifyPoster(&PostMessage);
  SetWindowlessPlayerMaker([] { return std::unique_ptr<CDS>(new CDSWindowless()); });
  SetWindowedPlayerMaker([] { return std::unique_ptr<CDS>(new CDSWindowed()); });
}
