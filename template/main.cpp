/*
 * Runs the kite form; its result becomes the exit status.
 */
#include "form1.h"

#include "forms/application.h"

int main(int argc, char **argv)
{
    return forms::run<kite::Form1>(argc, argv, "Template");
}
