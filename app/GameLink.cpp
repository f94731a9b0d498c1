// Keeps the game library non-empty while its subsystem folders are still being filled.
namespace cafe_link {
int game_library_anchor = 0;
}
