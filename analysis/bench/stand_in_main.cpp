// Takes the place of the program a measured run hands over to (MENU after KALDEX08, the next
// program of the chain when one program is timed alone): it ends at once.
int main() {
    return 0;
}
