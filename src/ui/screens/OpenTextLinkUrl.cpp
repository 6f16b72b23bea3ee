/*
 * Turns a click position into a link index on the label and passes that link's id to the device;
 * index -1 ends there, after logging.
 */
#include "ui/screens/OpenTextLinkUrl.h"

#include "engine/canvas/TextLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/Device.h"

void OpenTextLinkUrl::OnCreated() {
  if (!text) text = GetNode().GetComponent<Engine::TextLabel>();
}

void OpenTextLinkUrl::OnPointerClick(const Engine::PointerEventData& eventData) {
  if (!text) return;
  const int index = text->LinkIndexAt(eventData.position);
  Engine::Log::Info("LINK INDEX: {0}", index);
  if (index == -1) return;
  Engine::Device::OpenUrl(text->LinkId(index));
}
