#pragma once

// The whole maker: start-up, the main menu loop and the goodbye screen. Ends
// the program through end_program(0) after "Q".
void RunMaker();
