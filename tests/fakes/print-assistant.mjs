// A stand-in for the print assistant: socket.io 4 on 127.0.0.1:17521. It
// admits a connection only with the expected token (access token + "-" +
// device number), pushes the printer list of that device number, records
// each "news" job and answers "success", or "error" with a message.
import { createServer } from 'node:http';
import { Server } from 'socket.io';
import { listenOrExplain } from './ports.mjs';

export const ASSISTANT_PORT = 17521;

/**
 * @param {object} options
 * @param {string} options.accessToken the deployment's assistant token
 * @param {Record<string, object[]>} options.printers printer list per device number ('' for the built-in)
 * @param {number} [options.port]
 */
export async function startPrintAssistant({ accessToken, printers, port = ASSISTANT_PORT }) {
  const jobs = [];
  const connections = [];
  let failNext = '';
  let http;
  let io;

  async function start() {
    http = createServer();
    io = new Server(http, { transports: ['websocket'], cors: { origin: true } });
    io.use((socket, next) => {
      const token = String(socket.handshake.auth?.token ?? '');
      const device = token.startsWith(`${accessToken}-`) ? token.slice(accessToken.length + 1) : null;
      if (device === null || !(device in printers)) return next(new Error('invalid token'));
      socket.data.device = device;
      next();
    });
    io.on('connection', (socket) => {
      connections.push({ token: socket.handshake.auth.token, origin: socket.handshake.headers.origin ?? '' });
      socket.emit('printerList', printers[socket.data.device]);
      socket.on('news', (job) => {
        jobs.push({ device: socket.data.device, ...job });
        if (failNext) socket.emit('error', { templateId: job.templateId, msg: failNext });
        else socket.emit('success', { templateId: job.templateId });
        failNext = '';
      });
    });
    await listenOrExplain(http, port, 'print assistant fake');
  }

  async function stop() {
    io.disconnectSockets(true);
    await new Promise((resolve) => io.close(() => resolve()));
  }

  await start();
  return {
    jobs,
    connections,
    /** The next job is answered with "error" and this message. */
    failNextJob(message) {
      failNext = message;
    },
    stop,
    /** Starts again on the same port, as a relaunched assistant would. */
    restart: start,
  };
}
