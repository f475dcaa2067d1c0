// Starts the demo signal service with the settings from the environment and the command line.
import { startDemoService } from './service.ts';
import { readSettings } from './settings.ts';

try {
  const settings = readSettings(process.env, process.argv.slice(2));
  const service = await startDemoService({ ...settings, log: (line) => console.log(line) });
  console.log(`listening on ${service.url}`);
  if (settings.mode === 'test') console.log(`test mode: control interface at ${service.url}/__control`);

  const stop = (): void => {
    service.close().then(() => process.exit(0));
  };
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
} catch (error) {
  console.error(`demo-service: ${error instanceof Error ? error.message : String(error)}`);
  process.exit(1);
}
