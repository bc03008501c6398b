// A program that exists to be signed: the signature tests check copies of it.
int main() {
    return 0;
}
