// Seeds of update_answer: answers as the update server sends them, with CRLF and bare
// line-feed headers, change notes, skipped and main versions, and failed statuses.
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::string body = "Version 4.0.0 main\r\nbig\r\n\r\nVersion 3.0.19\r\nfix A\r\nVersion 3.0.18\r\nold\r\n";
    const std::string seeds[] = {
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body,
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\n\nVersion 3.0.20\nx\n",
        "HTTP/1.1 200 OK\r\n\r\nVersion 3.0.019\nVersion3.0.20\nversion 3.0.21\nVersion   3.0.20.1  beta\n",
        "HTTP/1.1 404 Not Found\r\n\r\n",
    };
    int index = 0;
    for (const std::string& seed : seeds)
        std::ofstream(std::string(argv[1]) + "/seed" + std::to_string(index++), std::ios::binary) << seed;
    return 0;
}
