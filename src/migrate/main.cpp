// TavrelMigrate: rewrites the old host names in the communication settings files and board
// log files of Tavrel's data folder, found through Tavrel's preferences file.

#include "migrate/MigrateApplication.h"

int main(int argc, char** argv)
{
    return tavrel::runTavrelMigrate(argc, argv);
}
