// The program of one layer's link check: every object of the layer, linked against the layers
// below it only. It never runs; that it links is the check.
int main() {
    return 0;
}
