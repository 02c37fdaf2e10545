#pragma once

namespace mall {

class Node;

// The services that last for the whole run: data tables, language, haptics, reminders and the connection monitor.
// Those that are already running are not added again, so the loading scene calls this at every visit.
void AddPersistentServices(Node& scene);

}  // namespace mall
